/*
 * Freezes the desktop in a pixmap and shows it in an overlay where the user drags a rectangle; the
 * cropper cuts that rectangle out, the ruler only reads out its size. grabScreen() takes the
 * picture and ends the last selection, press and move store two corners in overlay coordinates,
 * and painting shows either the selection or the instructions, depending on m_selecting. On
 * release the cropper maps the corners to picture pixels, stores the cut, closes itself and then
 * emits done(), so a slotSave() connected to it finds m_cropped filled. The ruler shares the
 * corners and pixmaps but leaves showing itself to its owner.
 */
#include "widgets/screen/ScreenCropper.h"

#include "QZContext/ShellServices.h"
#include "ZDesktop/Os.h"
#include "graphics/ImageFile.h"
#include "widgets/Logging.h"
#include "widgets/helpers/DesktopGrab.h"
#include "widgets/helpers/OverrideCursor.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

#include <cmath>
#include <cstdlib>

namespace QZWidgets {

namespace {

// Halves go up: -2.5 gives -2, 2.5 gives 3.
int roundHalfUp(qreal value)
{
    // int() alone cuts towards zero, so floor() comes first: -1.7 gives floor(-1.2) = -2, where
    // int(-1.2) would give -1. Positions turn negative when a drag leaves the overlay at the top
    // or left.
    return int(std::floor(value + 0.5));
}

// An empty result means that the system names no such folder; chooseSaveLocation() tests for it
// before taking the path.
QString firstLocation(QStandardPaths::StandardLocation location)
{
    const QStringList folders = QStandardPaths::standardLocations(location);
    return folders.isEmpty() ? QString() : folders.first();
}

} // namespace

ScreenCropper::ScreenCropper(QWidget* parent)
    : QFrame(parent)
{
    m_closeAction = new QAction(QStringLiteral("Close"), this);
    m_closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    // Being the action's parent is not enough: the Escape shortcut works only once the action is
    // added to a widget.
    addAction(m_closeAction);
    // slotClose() is virtual, so in a ruler Escape reaches ScreenMeasurer::slotClose(). Slots run
    // in the order they were connected, hence the overlay is already hidden when escaped() goes
    // out.
    connect(m_closeAction, &QAction::triggered, this, &ScreenCropper::slotClose);
    connect(m_closeAction, &QAction::triggered, this, &ScreenCropper::escaped);
    // Known before the overlay first shows, so the instructions and the
    // first save name the right place.
    chooseSaveLocation();
}

ScreenCropper::~ScreenCropper()
{
    if (isVisible())
        OverrideCursor::release();
}

// Sets folder and wording together, so that the instructions name the folder slotSave() writes to.
void ScreenCropper::chooseSaveLocation()
{
    // The Desktop where there is one; else the Pictures folder (made when
    // the first picture is saved); the home folder only when the system
    // names neither. Never an empty folder, which would mean the root.
    const QString desktop = firstLocation(QStandardPaths::DesktopLocation);
    const QString pictures = firstLocation(QStandardPaths::PicturesLocation);
    // A Desktop path equal to the home folder counts as none, or files would land among the home
    // folder's own while the text says "on Desktop". Pictures is not tested for existence, because
    // slotSave() creates the folder.
    if (!desktop.isEmpty() && desktop != QDir::homePath() && QFileInfo(desktop).isDir()) {
        m_saveFolder = desktop;
        m_locationText = tr("on Desktop");
    } else if (!pictures.isEmpty()) {
        m_saveFolder = pictures;
        m_locationText = tr("in Pictures");
    } else {
        m_saveFolder = QDir::homePath();
        m_locationText = tr("in Home Location");
    }
}

// The overridable step taken on a language change. The constructor calls chooseSaveLocation()
// directly, since a virtual call there would not reach a subclass.
void ScreenCropper::updateSaveLocation()
{
    chooseSaveLocation();
}

// Clears the wording only; m_saveFolder keeps the folder chosen by the constructor.
void ScreenCropper::forgetSaveLocation()
{
    m_locationText.clear();
}

void ScreenCropper::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // m_locationText holds a string that is already translated, so a new language needs it built
    // again. The other instruction texts call tr() each time they are asked for.
    if (event->type() == QEvent::LanguageChange)
        updateSaveLocation();
}

QString ScreenCropper::instructionText() const
{
    return tr("Select the area you want to crop.\n") + tr("The image file will be saved ") + m_locationText
           + QLatin1Char('\n') + tr("Hold [ALT] to go, after screenshot is done, to its location\n")
           + tr("Press [A] to see about dialog\n") + tr("Press [ESC] to cancel this operation");
}

// paintInstructions() asks for this when no text was set, so a subclass can change the words
// without touching the layout of the box.
QString ScreenCropper::defaultInstructions() const
{
    return instructionText();
}

QString ScreenCropper::shortInstructionText() const
{
    return tr("Select the area you want to crop. \n") + tr("(to cancel this operation press ESC button)");
}

// The picture is kept unscaled; paintEvent() stretches it into backgroundRect() while drawing, and
// the cut is made from m_desktop at full resolution.
void ScreenCropper::refreshBackground()
{
    m_background = m_desktop;
}

QRect ScreenCropper::backgroundRect() const
{
    if (m_background.isNull())
        return rect();
    // Over the whole screen the picture fills the overlay exactly; in a
    // window of another shape it keeps its proportions, centred.
    const QSize fitted = m_background.size().scaled(size(), Qt::KeepAspectRatio);
    // One pixel of tolerance absorbs the whole-number rounding of scaled(): a 1920x1080 picture in
    // a 1366x768 overlay fits as 1365x768 and still counts as filling it.
    if (qAbs(fitted.width() - width()) <= 1 && qAbs(fitted.height() - height()) <= 1)
        return rect();
    // A 1920x1080 picture in a 1000x1000 overlay is fitted to 1000x562 and starts at (0, 219).
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void ScreenCropper::resizeEvent(QResizeEvent* event)
{
    refreshBackground();
    QFrame::resizeEvent(event);
}

void ScreenCropper::showByMode()
{
    if (m_showMode == 0)
        showFullScreen();
    else if (m_showMode == 1)
        showMaximized();
    else
        show();
}

void ScreenCropper::setCrossCursor()
{
    setCursor(Qt::CrossCursor);
    OverrideCursor::set(QCursor(Qt::CrossCursor));
}

void ScreenCropper::grabScreen()
{
    m_selecting = false;
    // Grabbed before the overlay is shown, or the overlay would be part of its own picture.
    m_desktop = grabDesktop();
    showByMode();
    raise();
    activateWindow();
    // Showing the overlay at an unchanged size brings no resizeEvent(), and m_background would
    // then keep the previous picture.
    refreshBackground();
    repaint();
    setFocus(Qt::OtherFocusReason);
    setCrossCursor();
}

void ScreenCropper::slotClose()
{
    OverrideCursor::release();
    m_selecting = false;
    showByMode();
    hide();
    // Sent last, so that a listener finds the selection ended and the overlay hidden.
    emit closed();
}

// Refuses the close and only hides, so the object lives on, even with Qt::WA_DeleteOnClose set,
// and can grab again.
void ScreenCropper::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}

QString ScreenCropper::freeFileName(const QString& folder, const QDateTime& time)
{
    // Without an AM/PM mark "hh" counts 24 hours. The time is written with dashes because Windows
    // allows no colon in a file name.
    const QString stem = folder + QStringLiteral("/ScreenShot_") + time.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
    QString name = stem + QStringLiteral(".png");
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = stem + QLatin1Char('_') + QString::number(number) + QStringLiteral(".png");
    return name;
}

void ScreenCropper::slotSave()
{
    // mkpath() takes an existing folder as success. Its result is not looked at; a failure is
    // reported by the save below, and saved() is then not sent.
    QDir().mkpath(m_saveFolder);
    const QString fileName = freeFileName(m_saveFolder, QDateTime::currentDateTime());
    QString reason;
    if (!ZGraphX::saveImageFile(m_cropped.toImage(), fileName, "PNG", -1, &reason)) {
        qCWarning(lcWidgets).noquote() << "cannot save the screenshot:" << reason;
        return;
    }
    if (m_openLocation)
        Os::showInExplorer(fileName);
    emit saved();
}

// Puts both corners on the pressed point, so a new drag starts from nothing instead of stretching
// to the old second corner.
void ScreenCropper::storePressPoint(const QPointF& position)
{
    m_x1 = m_x2 = roundHalfUp(position.x());
    m_y1 = m_y2 = roundHalfUp(position.y());
}

// Moves the second corner only. It may lie left of or above the first, so code that needs an
// ordered rectangle calls normalized().
void ScreenCropper::storeCurrentPoint(const QPointF& position)
{
    m_x2 = roundHalfUp(position.x());
    m_y2 = roundHalfUp(position.y());
}

void ScreenCropper::mousePressEvent(QMouseEvent* event)
{
    storePressPoint(event->localPos());
    m_selecting = true;
    QFrame::mousePressEvent(event);
    repaint();
}

// m_selecting is not tested: with mouse tracking off, Qt's default, moves arrive only while a
// button is held, which means after a press.
void ScreenCropper::mouseMoveEvent(QMouseEvent* event)
{
    QFrame::mouseMoveEvent(event);
    storeCurrentPoint(event->localPos());
    repaint();
}

void ScreenCropper::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->modifiers() & Qt::AltModifier)
        m_openLocation = true;
    QFrame::mouseReleaseEvent(event);
    const QRect shown = backgroundRect();
    QRect rect;
    if (shown == this->rect() || shown.isEmpty()) {
        // The corners are in overlay coordinates and the cut is in picture pixels: with a factor
        // of 1.5 a drag from x 100 to 300 cuts columns 150 to 450. Both ends belong to the
        // rectangle, so a click without a drag still cuts one pixel.
        const double factor = Os::screenScaleFactor();
        rect = QRect(QPoint(int(m_x1 * factor), int(m_y1 * factor)), QPoint(int(m_x2 * factor), int(m_y2 * factor)))
                   .normalized();
    } else {
        // The desktop shown smaller than the overlay: the cut is taken
        // where the picture shows under the selection.
        const double sx = double(m_desktop.width()) / shown.width();
        // For a 1920x1080 picture shown as 1000x562 at (0, 219) the factors are 1.92 and about
        // 1.9217, so overlay point (333, 319) becomes picture point (639, 192).
        const double sy = double(m_desktop.height()) / shown.height();
        const auto inPicture
            = [&](int x, int y) { return QPoint(int((x - shown.x()) * sx), int((y - shown.y()) * sy)); };
        rect = QRect(inPicture(m_x1, m_y1), inPicture(m_x2, m_y2)).normalized();
    }
    // Stored before the signals, because slotSave() reads m_cropped. slotClose() comes in between,
    // so closed() goes out before done() and listeners of done() find the overlay hidden.
    m_cropped = m_desktop.copy(rect);
    slotClose();
    emit done(m_cropped);
    emit done();
}

void ScreenCropper::keyPressEvent(QKeyEvent* event)
{
    QFrame::keyPressEvent(event);
    // Return sets the flag ahead of the drag, in place of holding Alt at its end; slotSave() reads
    // it.
    if (event->key() == Qt::Key_Return)
        m_openLocation = true;
    else if (event->key() == Qt::Key_A) {
        QZContext::ShellServices::current().runCommand(QZContext::ShellServices::Command::About);
    }
}

void ScreenCropper::paintSelection(QPainter& painter)
{
    painter.setPen(QPen(QColor(210, 210, 210), 1));
    painter.setBrush(QColor(10, 10, 80, 100));
    painter.drawRect(QRect(QPoint(m_x1, m_y1), QPoint(m_x2, m_y2)));
}

void ScreenCropper::paintInstructions(QPainter& painter, int pixelSize, double horizontalDivisor, bool antialiased)
{
    QFont font = this->font();
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setPen(QPen(QColor(200, 200, 200), 4));
    // Nearly opaque: through a thinner veil the picture's lines and words
    // run through the instructions.
    painter.setBrush(QColor(0, 0, 0, 240));
    const int insetX = int(width() / horizontalDivisor);
    // With a divisor of 3.7 a 1920x1080 overlay has insets of 518 and 432 pixels, which leaves a
    // starting box of 884x216.
    const int insetY = int(height() / 2.5);
    QRect box(QPoint(insetX, insetY), QPoint(width() - 1 - insetX, height() - 1 - insetY));
    const QString text = m_instructionOverride.isEmpty() ? defaultInstructions() : m_instructionOverride;
    // The text keeps a margin of about a line's height from the frame. The
    // box grows about its centre: first sideways, as far as the screen
    // allows, so that the lines need not break, then down for as many lines
    // as they take (on a short screen), so that none of them is cut off.
    const int padX = pixelSize;
    const int padY = pixelSize / 2 + 4;
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QFontMetrics metrics = painter.fontMetrics();
    const int widest = qMax(1, width() - 2 * padX - 16);
    // The height of 100000 leaves only the width to limit the text. Text 900 wide with 20 of
    // padding on each side needs 940, so a box of 884 grows by 56, 28 to each side; an odd growth
    // is rounded up.
    const int growX
        = qMax(0, metrics.boundingRect(QRect(0, 0, widest, 100000), flags, text).width() + 2 * padX - box.width());
    box.adjust(-(growX + 1) / 2, 0, (growX + 1) / 2, 0);
    box &= rect();
    // Measured again at the width the box really got, since a box held back by the overlay's edge
    // breaks more lines and needs more height.
    const int tall = metrics.boundingRect(QRect(0, 0, qMax(1, box.width() - 2 * padX), 100000), flags, text).height();
    const int growY = qMax(0, tall + 2 * padY - box.height());
    box.adjust(0, -(growY + 1) / 2, 0, (growY + 1) / 2);
    box &= rect();
    painter.drawRoundedRect(box, 5, 20);
    // The flags must match those used for measuring, or the lines would break in other places than
    // the box was sized for.
    painter.drawText(box.adjusted(padX, padY, -padX, -padY), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void ScreenCropper::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPen frame(QColor(255, 255, 255, 128), 7);
    painter.setPen(frame);
    painter.setBrush(Qt::black);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width(), height())));
    painter.drawPixmap(backgroundRect(), m_background);
    // The picture covers the frame drawn with the black ground, so the frame is drawn once more on
    // top. Without NoBrush this second rectangle would paint the picture black.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
    if (m_selecting)
        paintSelection(painter);
    else
        paintInstructions(painter, 20, 3.7, true);
}

// ---- measurer ----------------------------------------------------------------

ScreenMeasurer::ScreenMeasurer(QWidget* parent)
    : ScreenCropper(parent)
{
    // The ruler saves nothing, so its instructions name no place.
    forgetSaveLocation();
}

// Does nothing, so the wording cleared by the constructor stays empty.
void ScreenMeasurer::updateSaveLocation() {}

QString ScreenMeasurer::measureInstructionText() const
{
    return tr("Drag over the area you want to measure.\n") + tr("Its width and height show inside it, in pixels.\n")
           + tr("Press [A] to see about dialog\n") + tr("Press [ESC] to close the ruler");
}

QString ScreenMeasurer::defaultInstructions() const
{
    return measureInstructionText();
}

// Goes past ScreenCropper::changeEvent() straight to QFrame: there is no stored location text to
// translate again.
void ScreenMeasurer::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
}

void ScreenMeasurer::grabScreen()
{
    m_selecting = false;
    m_desktop = grabDesktop();
    // This done() hides the two of ScreenCropper. An owner connected directly shows the ruler
    // during this call, before the repaint and the focus below.
    emit done();
    repaint();
    setFocus(Qt::OtherFocusReason);
    setCrossCursor();
}

void ScreenMeasurer::slotClose()
{
    OverrideCursor::release();
    // Leaves a maximised or full-screen state before hiding. The ruler then sends doQuit() where
    // the cropper sends closed().
    showNormal();
    hide();
    emit doQuit();
}

void ScreenMeasurer::enterEvent(QEvent* event)
{
    OverrideCursor::set(QCursor(Qt::CrossCursor));
    ScreenCropper::enterEvent(event);
}

void ScreenMeasurer::leaveEvent(QEvent* event)
{
    // An override cursor holds for the whole application, so it is given back when the pointer
    // leaves the ruler and set again on entry.
    OverrideCursor::release();
    ScreenCropper::leaveEvent(event);
}

void ScreenMeasurer::mouseMoveEvent(QMouseEvent* event)
{
    if (m_selecting) {
        storeCurrentPoint(event->localPos());
        repaint();
    }
    QFrame::mouseMoveEvent(event);
}

void ScreenMeasurer::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // The corners stay as they are, so sizeText() still gives the last drag; moves are ignored
    // until the next press.
    m_selecting = false;
}

QString ScreenMeasurer::sizeText() const
{
    // The distance dragged, whichever way: counting both end pixels would
    // make a 250 px drag read 251.
    const double ratio = m_measureRatio / Os::screenScaleFactor();
    // With both factors at 1 a drag from x 350 back to 100 reads 250. Fractions are cut off: a
    // ratio of 0.5 turns 101 into 50.
    const int width = int(std::abs(std::abs(m_x2 - m_x1) * ratio));
    const int height = int(std::abs(std::abs(m_y2 - m_y1) * ratio));
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

void ScreenMeasurer::paintReadOut(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Unlike sizeText(), the spans count both end pixels, so they are at least 1.
    const int spanX = std::abs(m_x2 - m_x1) + 1;
    const int spanY = std::abs(m_y2 - m_y1) + 1;
    auto timesBold = [](int pointSize) { return QFont(QStringLiteral("Times"), pointSize < 1 ? 12 : pointSize, 75); };
    // A 250x40 drag has spans 251 and 41: the width asks for 55 points, and if that type is taller
    // than 41 pixels the height sets int(41 / 1.5) = 27. Results below 1 become 12, as QFont takes
    // no size of zero.
    QFont font = timesBold(int(spanX / 4.5));
    if (QFontMetrics(font).height() > spanY)
        font = timesBold(int(spanY / 1.5));
    const QString text = sizeText();
    // Those sizes follow the selection but not the text: "200x400" a
    // quarter of 200 wide runs past both sides, "300x80" too where the
    // screen has more dots to the inch. The type shrinks until the figures
    // fit inside with a margin, and they stand in the middle by their ink.
    const QRect selection = QRect(QPoint(m_x1, m_y1), QPoint(m_x2, m_y2)).normalized();
    const qreal roomX = spanX - 12;
    const qreal roomY = spanY - 10;
    QPainterPath figures;
    for (;;) {
        figures = QPainterPath();
        figures.addText(0, 0, font, text);
        const QRectF ink = figures.boundingRect();
        // Empty ink ends the loop before the division by its width and height below.
        if ((ink.width() <= roomX && ink.height() <= roomY) || font.pointSizeF() <= 1 || ink.isEmpty())
            break;
        const qreal factor = qMin(roomX / ink.width(), roomY / ink.height());
        // Each round shrinks the type by at least 2 percent, down to 1 point, so the loop ends.
        // Ink 300 wide in a room of 188 takes 40 points to about 25. A negative room gives a
        // negative factor, which is raised to 0.1.
        font.setPointSizeF(qMax(1.0, font.pointSizeF() * qBound(0.1, factor, 0.98)));
    }
    if (QFontMetrics(font).height() > 8 && roomX > 0 && roomY > 0) {
        figures.translate(QRectF(selection).center() - figures.boundingRect().center());
        // A dark rim keeps the light figures readable over a light picture.
        painter.strokePath(figures, QPen(QColor(0, 0, 0, 170), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(figures, QColor(210, 210, 210));
        return;
    }
    // Too small for the text inside: a small box above the first corner.
    const QFont small = timesBold(13);
    const QFontMetrics metrics(small);
    const int textWidth = metrics.horizontalAdvance(text);
    const int lineHeight = metrics.height();
    painter.setFont(small);
    painter.setPen(Qt::NoPen);
    // Only the pen is set here; the box is filled with the brush that paintSelection() left on the
    // painter, so that call has to come first.
    painter.drawRect(QRect(QPoint(m_x1 - 2, m_y1 - lineHeight - 3), QPoint(m_x1 + textWidth + 1, m_y1)));
    painter.setPen(QPen(QColor(210, 210, 210), 1));
    painter.drawText(QPoint(m_x1, m_y1 - 3), text);
}

void ScreenMeasurer::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), QColor(71, 71, 71));
    // Drawn at its own size, not fitted as in the cropper. A picture 1920 wide in a ruler 1000
    // wide starts at x -460 and is cut evenly on both sides.
    painter.drawPixmap((width() - m_background.width()) / 2, (height() - m_background.height()) / 2, m_background);
    if (m_selecting) {
        paintSelection(painter);
        paintReadOut(painter);
    } else {
        paintInstructions(painter, 20, 3.7, true);
    }
}

} // namespace QZWidgets
