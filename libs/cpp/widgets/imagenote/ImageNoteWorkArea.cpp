/*
 * Lets the user draw notes on a picture while the picture itself stays untouched: notes collect in
 * m_layer, a transparent pixmap shown above it. Mouse handlers only record points and set m_dirty;
 * paintEvent does the drawing, as a preview while the button is held and onto the layer once it is
 * released, with an undo snapshot first. Text goes a longer way: the drag places an edit box, and
 * accepting it switches the mode so that the next paint writes the text into the layer. Picture,
 * layer and widget share one size, so slotSetPixmap must come before any drawing.
 */
#include "widgets/imagenote/ImageNoteWorkArea.h"

#include "QZContext/ShellServices.h"
#include "ZDesktop/Os.h"
#include "graphics/GraphX.h"
#include "graphics/ImageFile.h"
#include "widgets/Logging.h"
#include "widgets/dialogs/ZMessageBox.h"
#include "widgets/helpers/OverrideCursor.h"
#include "widgets/imagenote/NoteEditWidget.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>

#include <cmath>

namespace QZWidgets {

namespace {

// Undo snapshots share this much memory at most (at least one is kept).
constexpr qint64 UndoMemoryBudget = 512ll * 1024 * 1024;
constexpr int UndoStepsAtMost = 100;

QPixmap transparentLayer(const QSize& size)
{
    QPixmap layer(size);
    // A pixmap made from a size alone has undefined contents, so it must be filled before notes
    // are blended over the picture.
    layer.fill(QColor(0, 0, 0, 0));
    return layer;
}

// Null means the mode has no cursor image of its own; cursorForMode then falls back to the plain
// arrow.
const char* cursorResource(int mode)
{
    switch (mode) {
    case ImageNoteWorkArea::Pen: return ":/Pen_cur.png";
    case ImageNoteWorkArea::Eraser: return ":/Eraser_cur.png";
    case ImageNoteWorkArea::Highlighter: return ":/Highlighter_cur.png";
    case ImageNoteWorkArea::Rectangle: return ":/Rect_cur.png";
    case ImageNoteWorkArea::FilledRectangle: return ":/FilledRect_cur.png";
    case ImageNoteWorkArea::BlurRectangle: return ":/Blur_cur.png";
    case ImageNoteWorkArea::Oval: return ":/Oval_cur.png";
    case ImageNoteWorkArea::Line: return ":/Line_cur.png";
    case ImageNoteWorkArea::Arrow: return ":/Arrow_cur.png";
    case ImageNoteWorkArea::Text: return ":/Text_cur.png";
    default: return nullptr;
    }
}

} // namespace

ImageNoteWorkArea::ImageNoteWorkArea(QWidget* parent)
    : QWidget(parent)
{
    m_textBox = new NoteEditWidget(this);
    m_textBox->setAutoFillBackground(true);
    m_textBox->hide();
    connect(m_textBox, &NoteEditWidget::cancelClicked, this, &ImageNoteWorkArea::slotEditCanceled);
    connect(m_textBox, &NoteEditWidget::okClicked, this, &ImageNoteWorkArea::slotEditAccepted);
    // Needs m_textBox, so it comes after the box is created.
    updateTextStyle();
}

ImageNoteWorkArea::~ImageNoteWorkArea()
{
    // A cursor of this area must not outlive it.
    if (underMouse())
        OverrideCursor::release();
}

QPixmap ImageNoteWorkArea::resultPixmap()
{
    m_result = m_picture;
    if (!m_result.isNull() && !m_layer.isNull()) {
        // Painting detaches m_result from the data it shares with m_picture, so the notes never
        // reach the original picture.
        QPainter painter(&m_result);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawPixmap(0, 0, m_layer);
    }
    return m_result;
}

// Gives the number of snapshots one stack may hold, at 4 bytes per pixel. A 1920 x 1080 layer
// takes 8,294,400 bytes, so 536,870,912 / 8,294,400 gives 64 steps; an 800 x 600 layer would allow
// 279 and is capped at 100. A layer larger than the whole budget still gets one step.
int ImageNoteWorkArea::undoLimit() const
{
    const qint64 bytes = qint64(m_layer.width()) * m_layer.height() * 4;
    if (bytes <= 0)
        return UndoStepsAtMost;
    return int(qBound<qint64>(1, UndoMemoryBudget / bytes, UndoStepsAtMost));
}

QPen ImageNoteWorkArea::penForMode(int mode) const
{
    switch (mode) {
    // The transparent colour erases only because drawStroke switches to source composition;
    // blended normally it would change nothing. With a thickness of 3 the eraser is 30 pixels wide
    // and the highlighter 24.
    case Eraser: return QPen(QBrush(QColor(0, 0, 0, 0)), m_thickness * 10, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    case Highlighter: {
        QPen pen;
        pen.setColor(m_color);
        pen.setWidth(m_thickness * 8);
        return pen;
    }
    case Pen:
        return QPen(QBrush(m_color), m_thickness, m_dashLine ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap,
                    Qt::BevelJoin);
    default:
        return QPen(QBrush(m_color), m_thickness, m_dashLine ? Qt::DashLine : Qt::SolidLine, Qt::SquareCap,
                    Qt::BevelJoin);
    }
}

QCursor ImageNoteWorkArea::cursorForMode(int mode) const
{
    const char* resource = cursorResource(mode);
    if (!resource) {
        qCDebug(lcWidgets) << "Default";
        return QCursor(Qt::ArrowCursor);
    }
    QImage image = QImage(QString::fromLatin1(resource));
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    // Blue in the cursor image is swapped for the note colour, so the pointer shows what will be
    // drawn. Eraser and blur do not use that colour and keep their images as they are.
    if (mode != Eraser && mode != BlurRectangle)
        image = ZGraphX::GraphX::replaceHue(image, QColor(0, 0, 255), m_color);
    // A negative hot spot makes Qt use the centre of the pixmap.
    return QCursor(QPixmap::fromImage(image), -1, -1);
}

QString ImageNoteWorkArea::proposedFileName(const QDateTime& time)
{
    // Year first and a 24-hour clock make the names sort by time; hyphens replace the colons,
    // which Windows does not allow in file names.
    return QStringLiteral("EditedScreenShot_") + time.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"))
           + QStringLiteral(".png");
}

void ImageNoteWorkArea::slotSetPixmap(const QPixmap& pixmap)
{
    // A freshly set picture counts as unsaved even before anything is drawn on it.
    m_modified = true;
    m_picture = pixmap;
    m_result = pixmap;
    // With the widget fixed to the picture's size, mouse positions are used as layer coordinates
    // without conversion.
    setFixedSize(pixmap.size());
    m_layer = transparentLayer(pixmap.size());
    // Old snapshots have the size of the former picture and must not come back onto the new one.
    m_undo.clear();
    m_redo.clear();
    m_stroke.clear();
    emit redoAvailable(false);
    emit undoAvailable(false);
    update();
}

void ImageNoteWorkArea::slotSetMode(int mode)
{
    // Nothing is redrawn here. The next paintEvent hides an open text box if the new mode is not a
    // text mode, and the cursor follows at the next enterEvent.
    m_mode = mode;
}

void ImageNoteWorkArea::slotSetColor(const QColor& color)
{
    m_color = color;
    updateTextStyle();
}

void ImageNoteWorkArea::slotSetFont(const QFont& font)
{
    m_font = font;
    updateTextStyle();
}

void ImageNoteWorkArea::slotSetThikness(int thickness)
{
    m_thickness = thickness;
}

void ImageNoteWorkArea::slotSetDashLine(bool dash)
{
    m_dashLine = dash;
}

void ImageNoteWorkArea::updateTextStyle()
{
    // The colour name has the form #rrggbb, so any alpha in m_color is not carried into the edit
    // box.
    m_textBox->textEdit()->setStyleSheet(
        QStringLiteral("QTextEdit{color: %1; background: rgba(10, 10, 10, 5);}").arg(m_color.name()));
}

// Returns true only when the file was written; cancelling the dialog, declining to replace a file
// and a failed write all return false.
bool ImageNoteWorkArea::slotSave()
{
    QString start = QZContext::ShellServices::current().lastSaveDirectory();
    if (!start.endsWith(QLatin1Char('/')))
        start += QLatin1Char('/');
    QString fileName = Os::getSaveFileName(
        this, tr("Save Picture"), start + proposedFileName(QDateTime::currentDateTime()), QStringLiteral("*.png"));
    if (fileName.isEmpty())
        return false;
    // The picture is a PNG whatever the name: a bare name gets the filter's
    // extension. The dialog confirmed only the name typed, so a file under
    // the completed name is replaced only when the user says so.
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QStringLiteral(".png");
        if (QFileInfo::exists(fileName)
            && ZMessageBox::question(
                   this, tr("Save Picture"),
                   tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(fileName)),
                   QMessageBox::Yes | QMessageBox::No)
                   != QMessageBox::Yes)
            return false;
    }
    const bool saved = saveTo(fileName);
    QZContext::ShellServices::current().setLastSaveDirectory(fileName);
    return saved;
}

bool ImageNoteWorkArea::saveTo(const QString& fileName)
{
    QPixmap shown(size());
    shown.fill(Qt::transparent);
    // Rendering runs paintEvent, so a finished stroke still waiting for its paint lands on the
    // layer and in the file. That paint may set m_modified, which is why the flag is cleared only
    // afterwards.
    render(&shown, QPoint(0, 0));

    // Replaced whole, so a failed save never spoils an older file of the
    // same name; the reason names the file.
    QString reason;
    if (!ZGraphX::saveImageFile(shown.toImage(), fileName, "PNG", -1, &reason)) {
        ZMessageBox::warning(this, tr("Save Picture"), tr("The picture could not be saved.\n%1").arg(reason),
                             QMessageBox::Ok);
        return false;
    }
    m_modified = false;
    return true;
}

void ImageNoteWorkArea::pushUndo(const QPixmap& snapshot)
{
    pushBounded(m_undo, snapshot);
}

void ImageNoteWorkArea::pushBounded(QVector<QPixmap>& stack, const QPixmap& snapshot) const
{
    // New drawing keeps the redo steps, so both stacks need the bound.
    stack.append(snapshot);
    const int limit = undoLimit();
    // The oldest snapshots sit at the front and go first: with a limit of 64, the 65th entry
    // pushes out entry 0.
    if (stack.size() > limit)
        stack.erase(stack.begin(), stack.begin() + (stack.size() - limit));
}

void ImageNoteWorkArea::slotUndo()
{
    if (!m_undo.isEmpty()) {
        // The current layer must be stored before it is replaced, or redo could not return to it.
        // slotRedo mirrors this with the stacks exchanged.
        pushBounded(m_redo, m_layer);
        m_layer = m_undo.takeLast();
        repaint();
        // The repaint emits changed() only for mouse input or accepted text, so a restored layer
        // has to be announced here.
        emit changed();
    }
    // Sent even when there was nothing to undo, so listeners always get the real state of both
    // stacks.
    emit undoAvailable(!m_undo.isEmpty());
    emit redoAvailable(!m_redo.isEmpty());
}

void ImageNoteWorkArea::slotRedo()
{
    if (!m_redo.isEmpty()) {
        pushUndo(m_layer);
        m_layer = m_redo.takeLast();
        repaint();
        emit changed();
    }
    emit redoAvailable(!m_redo.isEmpty());
    emit undoAvailable(!m_undo.isEmpty());
}

void ImageNoteWorkArea::slotEditCanceled()
{
    // Acts only when called through a widget's signal; a direct call has no sender and does
    // nothing.
    if (!qobject_cast<QWidget*>(sender()))
        return;
    m_textBox->hideEditor();
    m_textBox->textEdit()->clear();
    m_mode = TextCanceled;
    repaint();
    QTimer::singleShot(100, this, &ImageNoteWorkArea::slotSwitchToEdit);
}

void ImageNoteWorkArea::slotEditAccepted()
{
    if (!qobject_cast<QWidget*>(sender()))
        return;
    m_textBox->hideEditor();
    // The text stays in the edit box here, because paintAcceptedText reads it during the repaint
    // and clears it afterwards. The timer then returns to Text, so the next click can place a new
    // box.
    m_mode = TextAccepted;
    repaint();
    QTimer::singleShot(100, this, &ImageNoteWorkArea::slotSwitchToEdit);
}

void ImageNoteWorkArea::slotSwitchToEdit()
{
    // A tool chosen in the meantime stays chosen.
    if (m_mode == TextAccepted || m_mode == TextCanceled)
        m_mode = Text;
}

bool ImageNoteWorkArea::isFreeHand() const
{
    return m_mode == Pen || m_mode == Eraser || m_mode == Highlighter;
}

void ImageNoteWorkArea::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        m_pressed = true;
        m_pressPoint = m_previousPoint = m_currentPoint = event->pos();
        // Segments are kept as the events come, so a repaint that several
        // moves share still draws every one of them; the press is a dot.
        if (isFreeHand())
            m_stroke.append(QLine(m_currentPoint, m_currentPoint));
        m_dirty = true;
        update();
    }
    QWidget::mousePressEvent(event);
}

void ImageNoteWorkArea::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        m_pressed = true;
        m_previousPoint = m_currentPoint;
        m_currentPoint = event->pos();
        if (isFreeHand())
            m_stroke.append(QLine(m_previousPoint, m_currentPoint));
        m_dirty = true;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void ImageNoteWorkArea::mouseReleaseEvent(QMouseEvent* event)
{
    // On release, buttons() no longer contains the released button, so button() is tested instead.
    // The release point becomes the final corner of a shape or text box but adds no segment to a
    // free-hand stroke.
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        m_previousPoint = m_currentPoint;
        m_currentPoint = event->pos();
        m_dirty = true;
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void ImageNoteWorkArea::enterEvent(QEvent* event)
{
    // Paired with the release in leaveEvent; the destructor covers the case where the area goes
    // away with the pointer still inside.
    OverrideCursor::set(cursorForMode(m_mode));
    QWidget::enterEvent(event);
}

void ImageNoteWorkArea::leaveEvent(QEvent* event)
{
    OverrideCursor::release();
    QWidget::leaveEvent(event);
}

void ImageNoteWorkArea::paintEvent(QPaintEvent* event)
{
    // Without a picture there is no layer to paint on. Clearing the flag drops the mouse input, so
    // it is not committed later.
    if (m_layer.isNull()) {
        QWidget::paintEvent(event);
        m_dirty = false;
        return;
    }
    // The one place where undo snapshots are taken: just before a finished
    // stroke, shape or text box placement lands on the layer.
    if (m_dirty && !m_pressed && !m_textBox->isVisible()) {
        // m_layer still holds the state before the change. A visible text box already had its
        // snapshot taken when it was placed, so moving it takes no second one, and undoing
        // accepted text returns to the layer from before the placement.
        pushUndo(m_layer);
        emit undoAvailable(true);
    }
    QWidget::paintEvent(event);

    // Repaints caused by scrolling or uncovering the window have neither flag set and just show
    // the picture and layer again, so a finished stroke is committed once.
    const bool committing = m_dirty && !m_pressed;
    const bool previewing = m_pressed;
    {
        QPainter layerPainter(&m_layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        QPainter screen(this);
        screen.setRenderHint(QPainter::Antialiasing);
        screen.drawPixmap(0, 0, m_picture);

        if (m_mode != Text && m_mode != TextCanceled && m_mode != TextAccepted)
            m_textBox->hideEditor();

        switch (m_mode) {
        case Eraser:
        case Highlighter: paintFreeHand(layerPainter, screen, committing, previewing); break;
        case Rectangle:
        case FilledRectangle:
        case BlurRectangle:
        case Oval:
        case FilledOval:
        case Line:
        case Arrow: paintShape(layerPainter, screen, committing, previewing); break;
        case Text: paintText(layerPainter, screen, committing, previewing); break;
        case TextCanceled: screen.drawPixmap(0, 0, m_layer); break;
        case TextAccepted: paintAcceptedText(layerPainter, screen); break;
        default: paintFreeHand(layerPainter, screen, committing, previewing); break;
        }
    }
    // Both painters have ended by now, so a slot connected to changed() can read the layer with no
    // painter active on it. Accepted text needs its own test because it arrives without mouse
    // input.
    if (m_dirty || m_mode == TextAccepted) {
        emit changed();
        m_modified = true;
    }
    m_dirty = false;
}

void ImageNoteWorkArea::drawStroke(QPainter& painter, const QPen& pen) const
{
    painter.save();
    painter.setPen(pen);
    if (m_mode == Eraser)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    else if (m_mode == Highlighter)
        painter.setOpacity(0.1);
    // One call per segment: overlapping highlighter strokes build up.
    for (const QLine& segment : m_stroke) {
        // The raster engine draws nothing for a line without length.
        if (segment.p1() == segment.p2())
            painter.drawPoint(segment.p1());
        else
            painter.drawLines(&segment, 1);
    }
    painter.restore();
}

void ImageNoteWorkArea::paintFreeHand(QPainter& layerPainter, QPainter& screen, bool committing, bool previewing)
{
    const int mode = (m_mode == Eraser || m_mode == Highlighter) ? m_mode : int(Pen);
    const QPen pen = penForMode(mode);
    if (committing) {
        drawStroke(layerPainter, pen);
        m_stroke.clear();
        screen.drawPixmap(0, 0, m_layer);
    } else if (previewing && mode == Eraser) {
        // Erasing directly on the screen painter would wipe out the picture as well, so the
        // preview erases in a copy of the layer and draws that over the picture.
        QPixmap erased = m_layer;
        {
            QPainter painter(&erased);
            painter.setRenderHint(QPainter::Antialiasing);
            drawStroke(painter, pen);
        }
        screen.drawPixmap(0, 0, erased);
    } else if (previewing) {
        screen.drawPixmap(0, 0, m_layer);
        drawStroke(screen, pen);
    } else {
        screen.drawPixmap(0, 0, m_layer);
    }
}

QRect ImageNoteWorkArea::dragRect() const
{
    // Makes the rectangle valid for drags in any direction; a click without movement gives 1 x 1
    // pixel.
    return QRect(m_pressPoint, m_currentPoint).normalized();
}

void ImageNoteWorkArea::paintShape(QPainter& layerPainter, QPainter& screen, bool committing, bool previewing)
{
    // Drops segments left from a free-hand mode, which the next free-hand stroke would otherwise
    // draw.
    m_stroke.clear();
    if (committing) {
        drawShape(layerPainter);
        screen.drawPixmap(0, 0, m_layer);
    } else if (previewing) {
        screen.drawPixmap(0, 0, m_layer);
        drawShape(screen);
    } else {
        screen.drawPixmap(0, 0, m_layer);
    }
}

void ImageNoteWorkArea::drawShape(QPainter& painter)
{
    painter.save();
    QPen pen = penForMode(m_mode);
    QColor fill = m_color;
    // The fill lets about a fifth of what lies below show through (200 of 255 is 78 percent); the
    // outline keeps the full colour.
    fill.setAlpha(200);
    const QRect rect = dragRect();
    switch (m_mode) {
    case Rectangle:
    case FilledRectangle:
        painter.setPen(pen);
        painter.setBrush(m_mode == FilledRectangle ? QBrush(fill) : QBrush(Qt::NoBrush));
        painter.drawRects(&rect, 1);
        break;
    case Oval:
    case FilledOval:
        // Dashes do not show on a tiny oval.
        if (rect.width() < 6 || rect.height() < 6)
            pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
        painter.setBrush(m_mode == FilledOval ? QBrush(fill) : QBrush(Qt::NoBrush));
        painter.drawEllipse(rect);
        break;
    case Line:
        painter.setPen(pen);
        painter.drawLine(m_pressPoint, m_currentPoint);
        break;
    case Arrow:
        painter.setPen(pen);
        drawArrow(painter);
        break;
    case BlurRectangle: drawBlur(painter); break;
    default: break;
    }
    painter.restore();
}

void ImageNoteWorkArea::drawBlur(QPainter& painter)
{
    // A drag can run past the widget's edge, so the area is cut to the picture; nothing is drawn
    // if no part is left.
    const QRect rect = dragRect().intersected(m_picture.rect());
    if (rect.isEmpty())
        return;
    // Blurs the original picture, not the notes, and the result covers notes already on the layer
    // there. The blurred image is read with picture coordinates, hence the same rect as its
    // source.
    const QImage blurred = ZGraphX::GraphX::blurRect(m_picture.toImage(), rect, 10, false);
    painter.drawImage(rect.topLeft(), blurred, rect);
}

void ImageNoteWorkArea::drawArrow(QPainter& painter)
{
    const QPoint start = m_pressPoint;
    const QPoint end = m_currentPoint;
    painter.drawLine(start, end);
    // The vector points from the tip back to the start, the direction in which the two head lines
    // run.
    const float dx = float(start.x() - end.x());
    const float dy = float(start.y() - end.y());
    const float length = std::sqrt(dx * dx + dy * dy);
    // A click without a drag has no direction: no head.
    if (length <= 0.0f)
        return;
    painter.save();
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    const float cosine = dx / length;
    painter.translate(end);
    // Since y grows downwards, dy > 0 means the start lies below the tip. acos covers 0 to 180
    // degrees and turns the x axis back along the shaft; otherwise asin turns the upward axis
    // there. From (0, 0) to (100, 0) the cosine is -1 and the angle -90 degrees, so the head lines
    // end at (70, -12) and (70, 12).
    if (dy > 0) {
        painter.rotate(std::acos(cosine) * 180.0 / 3.14159);
        painter.drawLine(0, 0, 30, 12);
        painter.drawLine(0, 0, 30, -12);
    } else {
        painter.rotate(std::asin(cosine) * 180.0 / 3.14159);
        painter.drawLine(0, 0, -12, -30);
        painter.drawLine(0, 0, 12, -30);
    }
    painter.restore();
}

void ImageNoteWorkArea::paintText(QPainter& layerPainter, QPainter& screen, bool committing, bool previewing)
{
    Q_UNUSED(layerPainter)
    m_stroke.clear();
    if (previewing) {
        screen.drawPixmap(0, 0, m_layer);
        if (m_dirty)
            screen.drawRect(QRect(m_pressPoint, m_currentPoint));
        return;
    }
    screen.drawPixmap(0, 0, m_layer);
    if (!committing)
        return;
    // Short drags count as a click and get a default box. From (10, 10) to (60, 50) is 50 + 40 =
    // 90, so the box is 220 x 90 at the press point; to (100, 60) is 140, so the dragged rectangle
    // is used.
    const int drag = std::abs(m_pressPoint.x() - m_currentPoint.x()) + std::abs(m_pressPoint.y() - m_currentPoint.y());
    const QRect box = drag <= 100 ? QRect(m_pressPoint, QSize(220, 90)) : dragRect();
    // paintAcceptedText takes its target from these two points, so they must match the box and not
    // the raw drag.
    m_pressPoint = box.topLeft();
    m_currentPoint = box.bottomRight();
    m_textBox->setGeometry(box);
    m_textBox->showEditor();
    screen.setPen(QPen(QBrush(Qt::white), 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    screen.setBrush(Qt::NoBrush);
    screen.drawRect(box);
}

void ImageNoteWorkArea::paintAcceptedText(QPainter& layerPainter, QPainter& screen)
{
    QTextEdit* edit = m_textBox->textEdit();
    const QFont font = m_textBox->typedFont();
    const QPen pen(QBrush(m_color), m_thickness, m_dashLine ? Qt::DashLine : Qt::SolidLine, Qt::SquareCap,
                   Qt::BevelJoin);
    for (QPainter* painter : {&layerPainter, &screen}) {
        painter->setFont(font);
        painter->setPen(pen);
    }
    const QRect target(m_pressPoint + QPoint(3, 3), m_currentPoint);
    layerPainter.drawText(target, Qt::TextWordWrap, edit->toPlainText());
    // Further paints can happen before the mode returns to Text; with the box empty they add
    // nothing to the layer.
    edit->clear();
    screen.drawPixmap(0, 0, m_layer);
}

} // namespace QZWidgets
