#pragma once

#include <QColor>
#include <QFont>
#include <QLine>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QVector>
#include <QWidget>

class QPainter;

namespace QZWidgets {

class NoteEditWidget;

// The drawing surface of the image note editor. It shows one picture at its
// own pixel size and keeps every annotation on a transparent layer of the
// same size above it, so the picture itself never changes. Undo and redo
// swap whole snapshots of the layer.
class ImageNoteWorkArea : public QWidget
{
    Q_OBJECT
public:
    // The numbers are the editor's action data: keep them.
    enum Mode {
        Pen = 0,
        Eraser = 1,
        Highlighter = 2,
        Rectangle = 3,
        FilledRectangle = 4,
        BlurRectangle = 5,
        Oval = 6,
        FilledOval = 7,
        Line = 8,
        Arrow = 9,
        Text = 10,
        TextCanceled = 11,
        TextAccepted = 12,
    };
    Q_ENUM(Mode)

    explicit ImageNoteWorkArea(QWidget* parent = nullptr);
    ~ImageNoteWorkArea() override;

    bool isModified() const { return m_modified; }
    // The picture with the layer drawn over it.
    QPixmap resultPixmap();

    int mode() const { return m_mode; }
    QColor color() const { return m_color; }
    int thickness() const { return m_thickness; }
    bool isDashLine() const { return m_dashLine; }
    QPixmap picture() const { return m_picture; }
    QPixmap layer() const { return m_layer; }
    int undoCount() const { return m_undo.size(); }
    int redoCount() const { return m_redo.size(); }
    NoteEditWidget* textBox() const { return m_textBox; }
    // The undo steps kept for the current picture: the oldest go first
    // once this many are stored (each is a full copy of the layer).
    int undoLimit() const;

    // The pen a mode draws with at the current colour, thickness and dash
    // setting; the outline pen for the shapes.
    QPen penForMode(int mode) const;
    // The cursor a mode shows, drawn in the current colour.
    QCursor cursorForMode(int mode) const;

    // "EditedScreenShot_yyyy-MM-dd_hh-mm-ss.png" for the given time.
    static QString proposedFileName(const QDateTime& time);
    // Writes what the area shows (with an open text box) as PNG; on failure
    // says why in a message box, and the picture stays modified.
    bool saveTo(const QString& fileName);

signals:
    void changed();
    void redoAvailable(bool available);
    void undoAvailable(bool available);

public slots:
    void slotSetPixmap(const QPixmap& pixmap);
    void slotSetMode(int mode);
    void slotSetColor(const QColor& color);
    void slotSetFont(const QFont& font);
    void slotSetThikness(int thickness);
    void slotSetDashLine(bool dash);
    // Asks for a file name; true when the picture was written.
    bool slotSave();
    void slotUndo();
    void slotRedo();

private slots:
    void slotEditCanceled();
    void slotEditAccepted();
    void slotSwitchToEdit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTextStyle();
    void pushUndo(const QPixmap& snapshot);
    void pushBounded(QVector<QPixmap>& stack, const QPixmap& snapshot) const;
    bool isFreeHand() const;
    QRect dragRect() const;
    void paintFreeHand(QPainter& layerPainter, QPainter& screen, bool committing, bool previewing);
    void paintShape(QPainter& layerPainter, QPainter& screen, bool committing, bool previewing);
    void drawShape(QPainter& painter);
    void drawBlur(QPainter& painter);
    void drawArrow(QPainter& painter);
    void paintText(QPainter& layerPainter, QPainter& screen, bool committing, bool previewing);
    void paintAcceptedText(QPainter& layerPainter, QPainter& screen);
    void drawStroke(QPainter& painter, const QPen& pen) const;

    QPixmap m_picture;
    QPixmap m_layer;
    QPixmap m_result;
    QPoint m_previousPoint;
    QPoint m_currentPoint;
    QPoint m_pressPoint;
    int m_mode = Pen;
    // Red shows on the light pages and the dark ones a screenshot holds.
    QColor m_color = Qt::red;
    QFont m_font;
    int m_thickness = 1;
    bool m_dashLine = false;
    bool m_pressed = false;
    NoteEditWidget* m_textBox = nullptr;
    bool m_dirty = false;
    QVector<QPixmap> m_undo;
    QVector<QPixmap> m_redo;
    QVector<QLine> m_stroke;
    bool m_modified = true;
};

} // namespace QZWidgets
