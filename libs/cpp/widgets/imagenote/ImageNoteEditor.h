#pragma once

#include <QFrame>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QAction;
class QScrollArea;

namespace QZWidgets {

class ImageNoteWorkArea;

// The small live preview of the annotated picture in the editor's tool
// column; dragging it hands the picture to other programs as a PNG file.
class NoteEditDragPreview : public QWidget
{
    Q_OBJECT
public:
    explicit NoteEditDragPreview(QWidget* parent = nullptr);

    QPixmap pixmap() const { return m_pixmap; }
    // True when a move to `position` with the left button held starts a
    // drag: strictly farther than the platform's drag distance.
    bool isDragDistance(const QPoint& position) const;
    // Writes the picture for a drag: the work folder's "ImageNoteDrag.png",
    // or "ImageNoteDrag1.png" ... "ImageNoteDrag31.png" while the earlier
    // names are held open. The path written, or empty when none could be.
    QString writeDragFile() const;

public slots:
    void slotSetPixmap(const QPixmap& pixmap);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void startDrag();

    QPixmap m_pixmap;
    QPoint m_pressPoint;
};

// The image note editor's window: the work area in a scroll area, a column
// of drawing tools on the left, colour, thickness, undo, redo, save and quit
// on top, and the drag preview. It asks before unsaved changes are lost.
class ImageNoteEditor : public QFrame
{
    Q_OBJECT
public:
    explicit ImageNoteEditor(QWidget* parent = nullptr);

    ImageNoteWorkArea* workArea() const { return m_workArea; }
    NoteEditDragPreview* dragPreview() const { return m_preview; }
    // The window size for a picture (already divided by the screen scale
    // factor) on a desktop of the given size: the picture and its frame,
    // but no more than two thirds of the desktop.
    static QSize windowSizeFor(const QSize& picture, const QSize& desktop);

signals:
    void changed();
    void shown();
    void doNewScreenShot();

public slots:
    void slotSetPixmap(const QPixmap& pixmap);

private slots:
    void slotSetPenTool();
    void slotSetEraserTool();
    void slotSetHighlighterTool();
    void slotSetRectangleTool();
    void slotSetFilledRectangleTool();
    void slotSetBlurRectangleTool();
    void slotSetOvalTool();
    void slotSetFilledOvalTool();
    void slotSetLineTool();
    void slotSetArrowTool();
    void slotSetTextTool();
    void slotSetDrawTool(QAction* action);
    void slotSetThikness(QAction* action);
    void slotSetDashLine(bool dash);
    void slotSetFont();
    void slotAbout();
    void slotChanged();
    void slotNewScreenShot();
    void slotQuitClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildToolColumn();
    QLayout* buildTopBar();
    void buildHiddenToolMenu();
    int ask(const QString& text, int buttons);

    ImageNoteWorkArea* m_workArea = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QFrame* m_toolColumn = nullptr;
    NoteEditDragPreview* m_preview = nullptr;
};

} // namespace QZWidgets
