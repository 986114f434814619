/*
 * Shows a picture in a window where the user can draw on it, and offers the result for saving or
 * dragging into other programs. ImageNoteEditor builds the tool column and the top bar, whose
 * buttons and menus pass modes, colours and widths on to the ImageNoteWorkArea that holds the
 * picture. When the work area reports a change, its result goes to the NoteEditDragPreview, so a
 * drag carries the picture with the drawings. Starting a new shot, quitting and closing first ask
 * the work area whether there are unsaved changes.
 */
#include "widgets/imagenote/ImageNoteEditor.h"

#include "QZContext/ShellServices.h"
#include "ZDesktop/Os.h"
#include "graphics/ImageFile.h"
#include "widgets/appmenu/AppButton.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/imagenote/ColorWidget.h"
#include "widgets/imagenote/ImageNoteWorkArea.h"
#include "widgets/promo/MoreAppsButton.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDrag>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace QZWidgets {

namespace {

// How many file names a drag tries: ImageNoteDrag.png, then ImageNoteDrag1.png up to
// ImageNoteDrag31.png.
constexpr int DragAttempts = 32;

QString workDirectory()
{
    return QZContext::ShellServices::current().workDirectory(true);
}

} // namespace

// ---- drag preview ----------------------------------------------------------

NoteEditDragPreview::NoteEditDragPreview(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(60, 50);
}

void NoteEditDragPreview::slotSetPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

void NoteEditDragPreview::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stretched to the widget without keeping proportions, so the picture fills the preview;
    // m_pixmap itself stays at full size for the drag file.
    if (!m_pixmap.isNull())
        painter.drawPixmap(0, 0, m_pixmap.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The corners of this QRect are both inside it, so rows 0 to 14 make a band of 15 pixels.
    const QRect band(QPoint(0, 0), QPoint(width() - 1, 14));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 127));
    painter.drawRect(band);
    // Small enough for the 15 pixel band.
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, tr("Drag"));
    // Drawn last, this picture lies over both the preview and the band.
    painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/steklo.png")));
}

void NoteEditDragPreview::mousePressEvent(QMouseEvent* event)
{
    // Remembered as the starting point from which isDragDistance() measures.
    if (event->button() == Qt::LeftButton)
        m_pressPoint = event->pos();
    QWidget::mousePressEvent(event);
}

void NoteEditDragPreview::mouseMoveEvent(QMouseEvent* event)
{
    // Move events report the held buttons in buttons(); button() is empty for them. The distance
    // check keeps a click with a slightly unsteady hand from becoming a drag.
    if ((event->buttons() & Qt::LeftButton) && isDragDistance(event->pos()))
        startDrag();
    QWidget::mouseMoveEvent(event);
}

bool NoteEditDragPreview::isDragDistance(const QPoint& position) const
{
    // With a start distance of 10, a move from (10,10) to (16,14) gives 6 + 4 = 10 and does not
    // start a drag yet; one pixel more does.
    return (position - m_pressPoint).manhattanLength() > QApplication::startDragDistance();
}

// Writes the full-size picture as a PNG and returns its path. If a save fails, for example because
// another program holds that file, the next name is tried. An empty path means there was no
// folder, no picture or no name that worked, and startDrag() then gives up.
QString NoteEditDragPreview::writeDragFile() const
{
    const QString folder = workDirectory();
    if (folder.isEmpty() || m_pixmap.isNull())
        return QString();
    for (int attempt = 0; attempt < DragAttempts; ++attempt) {
        // The folder is joined straight to the file name, so it has to end with a separator.
        const QString path = folder + QStringLiteral("ImageNoteDrag")
                             + (attempt == 0 ? QString() : QString::number(attempt)) + QStringLiteral(".png");
        if (ZGraphX::saveImageFile(m_pixmap.toImage(), path, "PNG"))
            return path;
    }
    return QString();
}

void NoteEditDragPreview::startDrag()
{
    const QString path = writeDragFile();
    if (path.isEmpty())
        return;
    // The drag offers a file address, not image data, so the file must exist before the drag
    // begins. QDrag takes over the mime data.
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(path)});
    // Owned by the preview; Qt deletes it when the drag is over.
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(m_pixmap.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Runs its own event loop and returns when the user drops or cancels. Offering a copy alone
    // tells the target to leave the file in place.
    drag->exec(Qt::CopyAction);
}

// ---- editor window ---------------------------------------------------------

ImageNoteEditor::ImageNoteEditor(QWidget* parent)
    : QFrame(parent)
{
    // The work area and the preview have to exist before the builders run: buildTopBar() reads the
    // work area's colour and connects to it, and buildToolColumn() puts the preview into its
    // layout. The scroll area and the layouts then take ownership of these parentless widgets.
    m_workArea = new ImageNoteWorkArea;
    m_scrollArea = new QScrollArea;
    m_scrollArea->setWidget(m_workArea);
    m_preview = new NoteEditDragPreview;
    m_preview->setToolTip(tr("Drag&Drop this into Skype, Mail, GoogleDrive-Folder etc."));

    auto* right = new QVBoxLayout;
    right->addLayout(buildTopBar());
    right->addWidget(m_scrollArea);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolColumn());
    layout->addLayout(right);

    buildHiddenToolMenu();

    // Qt calls receivers in the order they were connected, so the preview already has the new
    // picture when others hear changed().
    connect(m_workArea, &ImageNoteWorkArea::changed, this, &ImageNoteEditor::slotChanged);
    connect(m_workArea, &ImageNoteWorkArea::changed, this, &ImageNoteEditor::changed);
}

QWidget* ImageNoteEditor::buildToolColumn()
{
    m_toolColumn = new QFrame;
    auto* column = new QVBoxLayout(m_toolColumn);
    column->setSpacing(0);
    column->addWidget(m_preview);
    column->addStretch(1);

    // One row makes one button: its object name for the style sheet, its tooltip, the slot a click
    // calls and whether it is visible.
    struct Tool
    {
        const char* name;
        QString toolTip;
        void (ImageNoteEditor::*slot)();
        bool shown;
    };
    const Tool tools[] = {
        {"ImageNoteEditorPen", tr("Pen"), &ImageNoteEditor::slotSetPenTool, true},
        {"ImageNoteEditorEraser", tr("Eraser"), &ImageNoteEditor::slotSetEraserTool, true},
        {"ImageNoteEditorHighlighter", tr("Highlighter"), &ImageNoteEditor::slotSetHighlighterTool, true},
        {"ImageNoteEditorRectangle", tr("Rectangle"), &ImageNoteEditor::slotSetRectangleTool, true},
        {"ImageNoteEditorFilledRectangle", tr("Filled Rectangle"), &ImageNoteEditor::slotSetFilledRectangleTool, true},
        {"ImageNoteEditorOval", tr("Oval"), &ImageNoteEditor::slotSetOvalTool, true},
        {"ImageNoteEditorBlur", tr("Blur"), &ImageNoteEditor::slotSetBlurRectangleTool, true},
        {"ImageNoteEditorFilledOval", tr("Filled Oval"), &ImageNoteEditor::slotSetFilledOvalTool, false},
        {"ImageNoteEditorLine", tr("Line"), &ImageNoteEditor::slotSetLineTool, true},
        {"ImageNoteEditorArrow", tr("Arrow"), &ImageNoteEditor::slotSetArrowTool, true},
        {"ImageNoteEditorText", tr("Text"), &ImageNoteEditor::slotSetTextTool, true},
    };
    // The exclusive group keeps one tool checked at a time, the hidden Filled Oval button
    // included.
    auto* group = new QButtonGroup(m_toolColumn);
    group->setExclusive(true);
    for (const Tool& tool : tools) {
        QPushButton* button = makeFlatButton(QLatin1String(tool.name), tool.toolTip);
        button->setCheckable(true);
        button->setFixedSize(32, 32);
        group->addButton(button);
        connect(button, &QPushButton::clicked, this, tool.slot);
        column->addWidget(button);
        // Hidden explicitly, the button stays hidden when the column is shown and takes no room in
        // the layout.
        if (!tool.shown)
            button->hide();
    }
    // Marks Pen, the first row of the table. setChecked() emits no clicked(), so the work area is
    // not told: the mark is right as long as the work area itself starts with the pen.
    group->buttons().first()->setChecked(true);

    column->addStretch(1);
    auto* newShot = new QPushButton(tr("New\nScreen\nShot"));
    newShot->setObjectName(QStringLiteral("NewScreenShowButton"));
    newShot->setFlat(true);
    newShot->setFixedSize(64, 64);
    connect(newShot, &QPushButton::clicked, this, &ImageNoteEditor::slotNewScreenShot);
    column->addWidget(newShot);
    return m_toolColumn;
}

QLayout* ImageNoteEditor::buildTopBar()
{
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 12, 12, 12);
    bar->setSpacing(5);
    // Buttons within a group touch, while the bar's own spacing separates the groups.
    auto group = [] {
        auto* box = new QHBoxLayout;
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        return box;
    };

    // Colour and thickness.
    QHBoxLayout* drawing = group();
    auto* colorHolder = new QWidget;
    colorHolder->setObjectName(QStringLiteral("ImageNoteEditorColorDecor"));
    auto* holderLayout = new QHBoxLayout(colorHolder);
    holderLayout->setContentsMargins(5, 5, 5, 5);
    auto* colorWidget = new ColorWidget;
    colorWidget->setFixedSize(22, 22);
    // setColor() emits nothing, so taking over the work area's colour does not send it back there.
    colorWidget->setColor(m_workArea->color());
    holderLayout->addWidget(colorWidget);
    connect(colorWidget, &ColorWidget::colorChanged, m_workArea, &ImageNoteWorkArea::slotSetColor);
    drawing->addWidget(colorHolder);

    QPushButton* thickness = makeFlatButton(QStringLiteral("ImageNoteEditorThikness"));
    auto* menu = new QMenu(thickness);
    auto* sizes = new QActionGroup(menu);
    sizes->setExclusive(true);
    // The text made from the width is both the menu entry and the icon's name: 10 gives "10px" and
    // ":/10px.png". A new width therefore needs a picture named to match.
    for (int width : {1, 2, 3, 4, 5, 10, 15}) {
        const QString name = QStringLiteral("%1px").arg(width);
        QAction* action = menu->addAction(QIcon(QStringLiteral(":/") + name + QStringLiteral(".png")), name);
        action->setCheckable(true);
        action->setChecked(width == 1);
        // slotSetThikness() reads the width from here, not from the text.
        action->setData(width);
        sizes->addAction(action);
    }
    connect(sizes, &QActionGroup::triggered, this, &ImageNoteEditor::slotSetThikness);
    menu->addSeparator();
    // Left out of the exclusive group, so dashes can be switched on and off with whichever width
    // is chosen.
    QAction* dash = menu->addAction(QIcon(QStringLiteral(":/dash.png")), tr("Dash"));
    dash->setCheckable(true);
    connect(dash, &QAction::triggered, this, &ImageNoteEditor::slotSetDashLine);
    thickness->setMenu(menu);
    drawing->addWidget(thickness);

    // Undo and redo.
    QHBoxLayout* history = group();
    QPushButton* undo = makeFlatButton(QStringLiteral("ImageNoteEditorUndo"), tr("Undo"));
    QPushButton* redo = makeFlatButton(QStringLiteral("ImageNoteEditorRedo"), tr("Redo"));
    connect(undo, &QPushButton::clicked, m_workArea, &ImageNoteWorkArea::slotUndo);
    connect(redo, &QPushButton::clicked, m_workArea, &ImageNoteWorkArea::slotRedo);
    // The work area alone decides when undo and redo can be pressed; until its first signal the
    // buttons keep their initial enabled state.
    connect(m_workArea, &ImageNoteWorkArea::undoAvailable, undo, &QPushButton::setEnabled);
    connect(m_workArea, &ImageNoteWorkArea::redoAvailable, redo, &QPushButton::setEnabled);
    history->addWidget(undo);
    history->addWidget(redo);

    // Save, more apps, app menu and quit.
    QHBoxLayout* file = group();
    QPushButton* save = makeFlatButton(QStringLiteral("ImageNoteEditorSave"), tr("Save"));
    connect(save, &QPushButton::clicked, m_workArea, &ImageNoteWorkArea::slotSave);
    auto* moreApps = new MoreAppsButton;
    moreApps->setObjectName(QStringLiteral("ImageNoteEditorMoreApps"));
    moreApps->setToolTip(tr("MoreApps"));
    moreApps->hide();
    auto* appButton = new AppButton;
    appButton->setObjectName(QStringLiteral("ImageNoteEditorApp"));
    appButton->setToolTip(tr("App"));
    appButton->hideSupportPageAction();
    appButton->hideIntroAction();
    // The app menu's quit and the Quit button share one slot, so both ask about unsaved changes.
    connect(appButton, &AppButton::quitPressed, this, &ImageNoteEditor::slotQuitClicked);
    QPushButton* quit = makeFlatButton(QStringLiteral("ImageNoteEditorQuit"), tr("Quit"));
    connect(quit, &QPushButton::clicked, this, &ImageNoteEditor::slotQuitClicked);
    file->addWidget(save);
    file->addWidget(moreApps);
    file->addWidget(appButton);
    file->addWidget(quit);

    bar->addLayout(drawing);
    // The two equal stretches share the spare width, which keeps drawing at the left edge and file
    // at the right.
    bar->addStretch(1);
    bar->addLayout(history);
    bar->addStretch(1);
    bar->addLayout(file);
    return bar;
}

void ImageNoteEditor::buildHiddenToolMenu()
{
    // A tool menu kept for hosts that show it; the window itself does not.
    auto* holder = new QPushButton(QStringLiteral("DRA"), this);
    holder->setFlat(true);
    holder->hide();
    auto* menu = new QMenu(holder);
    auto* tools = new QActionGroup(menu);
    tools->setExclusive(true);
    // slotSetDrawTool() hands these numbers unchanged to slotSetMode(), so they must agree with
    // the work area's mode values. The order of the entries is free: Line comes fourth and carries
    // 8.
    const std::pair<QString, int> entries[] = {
        {tr("Pen"), 0},   {tr("Eraser"), 1},    {tr("Highlighter"), 2},
        {tr("Line"), 8},  {tr("Rectangle"), 3}, {tr("Filled Rectangle"), 4},
        {tr("Blur"), 5},  {tr("Oval"), 6},      {tr("Filled Oval"), 7},
        {tr("Text"), 10}, {tr("Arrow"), 9},
    };
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(entry.first);
        action->setCheckable(true);
        action->setChecked(entry.second == 0);
        action->setData(entry.second);
        tools->addAction(action);
    }
    connect(tools, &QActionGroup::triggered, this, &ImageNoteEditor::slotSetDrawTool);
    holder->setMenu(menu);
}

// Adds room for the tools around the picture and allows at most two thirds of the desktop. On 1920
// by 1080 the limit is 1280 by 720: a picture of 800 by 600 gets 900 by 690, while one of 1000 by
// 700 would need 790 in height and gets the full limit in both directions.
QSize ImageNoteEditor::windowSizeFor(const QSize& picture, const QSize& desktop)
{
    const QSize limit(int(desktop.width() / 1.5), int(desktop.height() / 1.5));
    const QSize wish(picture.width() + 100, picture.height() + 90);
    if (wish.width() > limit.width() || wish.height() > limit.height())
        return limit;
    return wish;
}

// Divides the picture's size by the screen's scale factor: at 1.25, a picture of 1000 by 500
// becomes 800 by 400. The window size, the work area and the preview all use this rescaled
// picture. An unchanged size skips the scaling and its smoothing.
void ImageNoteEditor::slotSetPixmap(const QPixmap& pixmap)
{
    const double factor = Os::screenScaleFactor();
    const QSize size(int(std::lround(pixmap.width() / factor)), int(std::lround(pixmap.height() / factor)));
    const QPixmap rescaled
        = size == pixmap.size() ? pixmap : pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Stands in when Qt reports no primary screen.
    QSize desktop(1024, 768);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        desktop = screen->geometry().size();
    resize(windowSizeFor(rescaled.size(), desktop));
    m_workArea->slotSetPixmap(rescaled);
    m_preview->slotSetPixmap(rescaled);
}

void ImageNoteEditor::slotSetPenTool()
{
    m_workArea->slotSetMode(ImageNoteWorkArea::Pen);
}

void ImageNoteEditor::slotSetEraserTool()
{
    m_workArea->slotSetMode(ImageNoteWorkArea::Eraser);
}

void ImageNoteEditor::slotSetHighlighterTool()
{
    m_workArea->slotSetMode(ImageNoteWorkArea::Highlighter);
}

void ImageNoteEditor::slotSetRectangleTool()
{
    m_workArea->slotSetMode(ImageNoteWorkArea::Rectangle);
}

void ImageNoteEditor::slotSetFilledRectangleTool()
{
    m_workArea->slotSetMode(ImageNoteWorkArea::FilledRectangle);
}

void ImageNoteEditor::slotSetBlurRectangleTool()
{
    m_workArea->slotSetMode(ImageNoteWorkArea::BlurRectangle);
}

void ImageNoteEditor::slotSetOvalTool()
{
    m_workArea->slotSetMode(ImageNoteWorkArea::Oval);
}

void ImageNoteEditor::slotSetFilledOvalTool()
{
    m_workArea->slotSetMode(ImageNoteWorkArea::FilledOval);
}

void ImageNoteEditor::slotSetLineTool()
{
    m_workArea->slotSetMode(ImageNoteWorkArea::Line);
}

void ImageNoteEditor::slotSetArrowTool()
{
    m_workArea->slotSetMode(ImageNoteWorkArea::Arrow);
}

void ImageNoteEditor::slotSetTextTool()
{
    m_workArea->slotSetMode(ImageNoteWorkArea::Text);
}

void ImageNoteEditor::slotSetDrawTool(QAction* action)
{
    // The mode number travels in the action's data, as set in buildHiddenToolMenu().
    if (action)
        m_workArea->slotSetMode(action->data().toInt());
}

void ImageNoteEditor::slotSetThikness(QAction* action)
{
    if (action)
        m_workArea->slotSetThikness(action->data().toInt());
}

void ImageNoteEditor::slotSetDashLine(bool dash)
{
    m_workArea->slotSetDashLine(dash);
}

void ImageNoteEditor::slotSetFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok);
    // Cancelling the dialog leaves ok false, and the work area keeps its font.
    if (ok)
        m_workArea->slotSetFont(font);
}

void ImageNoteEditor::slotAbout()
{
    ZMessageBox::about(this, QStringLiteral("About"), QStringLiteral("Note Editor"));
}

// The preview gets the result with the drawings in it, which is also what writeDragFile() saves.
// Its update() calls only schedule painting, and Qt merges them into one.
void ImageNoteEditor::slotChanged()
{
    // The work area says so while it paints: a repaint here would paint
    // the window, the work area within it, again.
    m_preview->slotSetPixmap(m_workArea->resultPixmap());
    m_preview->update();
}

// Waits for the answer and returns the pressed button's QMessageBox value, which the callers
// compare.
int ImageNoteEditor::ask(const QString& text, int buttons)
{
    return ZMessageBox::information(this, QString(), text, buttons);
}

void ImageNoteEditor::slotNewScreenShot()
{
    // Only a plain Yes gives the changes up; Escape keeps them.
    if (m_workArea->isModified()
        && ask(tr("The changes of the curent image are not saved.\nAfter creation of the new screen shot these changes "
                  "will be lost.\nContinue?"),
               QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    // Hidden before the signal goes out, so a directly connected receiver finds the window already
    // gone.
    hide();
    emit doNewScreenShot();
}

void ImageNoteEditor::slotQuitClicked()
{
    if (m_workArea->isModified()
        && ask(tr("The changes of the curent image are not saved.\nQuit anyway?"), QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    // Ends the whole application, not just this window. With unsaved changes it takes a Yes to get
    // here.
    QCoreApplication::quit();
}

void ImageNoteEditor::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Sent for each show event, so receivers must expect it more than once in the window's life.
    emit shown();
}

void ImageNoteEditor::closeEvent(QCloseEvent* event)
{
    if (!m_workArea->isModified()) {
        event->accept();
        return;
    }
    // No closes and drops the changes. Yes saves, but like Cancel it keeps the window open: the
    // outcome of slotSave() is not looked at here, so a save that did not go through loses
    // nothing.
    const int answer = ask(tr("Do you want to save the current changes to the file?"),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No) {
        event->accept();
        return;
    }
    if (answer == QMessageBox::Yes)
        m_workArea->slotSave();
    event->ignore();
    // Brings the window back if it has been hidden meanwhile; on a visible one it changes nothing.
    show();
}

} // namespace QZWidgets
