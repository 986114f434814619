#pragma once

#include <QFrame>
#include <QPixmap>
#include <QString>

class QAction;

namespace QZWidgets {

// A full-screen overlay over a frozen picture of the desktop: the user drags
// a rectangle, which is cut out of the picture and can be saved as a PNG
// file. The owner connects done() to slotSave() where it wants the file.
class ScreenCropper : public QFrame
{
    Q_OBJECT
public:
    explicit ScreenCropper(QWidget* parent = nullptr);
    ~ScreenCropper() override;

    QPixmap croppedPixmap() const { return m_cropped; }
    // 0 full screen (default), 1 maximised, anything else a plain show().
    void setShowMode(int mode) { m_showMode = mode; }
    // Shown instead of the default instructions; empty brings them back.
    void setInstructionText(const QString& text) { m_instructionOverride = text; }
    void refreshBackground();
    // Where the cropper shows the frozen desktop: the whole overlay when
    // their shapes agree, else the picture's own shape, centred.
    QRect backgroundRect() const;
    QString instructionText() const;
    QString shortInstructionText() const;
    // Where slotSave() writes, chosen before the overlay first shows.
    QString saveFolder() const { return m_saveFolder; }
    QString locationText() const { return m_locationText; }
    bool opensLocation() const { return m_openLocation; }

    // "ScreenShot_yyyy-MM-dd_hh-mm-ss.png" in the folder; when that file is
    // there already (a save in the same second), "..._2.png", "..._3.png" ...
    static QString freeFileName(const QString& folder, const QDateTime& time);

signals:
    void done();
    void done(const QPixmap& picture);
    // A file was written.
    void saved();
    void closed();
    void escaped();

public slots:
    virtual void grabScreen();

private slots:
    virtual void slotClose();
    void slotSave();

protected:
    virtual void updateSaveLocation();
    // What the idle overlay says when no text was set: how to crop.
    virtual QString defaultInstructions() const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void showByMode();
    void setCrossCursor();
    void storePressPoint(const QPointF& position);
    void storeCurrentPoint(const QPointF& position);
    // The instruction box of the idle overlay.
    void paintInstructions(QPainter& painter, int pixelSize, double horizontalDivisor, bool antialiased);
    void paintSelection(QPainter& painter);
    void forgetSaveLocation();

    QPixmap m_desktop;
    bool m_selecting = false;
    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
    QString m_saveFolder;
    QString m_locationText;
    QString m_instructionOverride;
    QPixmap m_cropped;
    bool m_openLocation = false;
    int m_showMode = 0;
    QPixmap m_background;
    double m_measureRatio = 1.0;

private:
    void chooseSaveLocation();

    QAction* m_closeAction = nullptr;
};

// The same overlay as an on-screen ruler: it shows the frozen desktop and
// the size of the dragged rectangle in pixels. The owner shows it.
class ScreenMeasurer : public ScreenCropper
{
    Q_OBJECT
public:
    explicit ScreenMeasurer(QWidget* parent = nullptr);

    // The read-out of the current selection, "120x45".
    QString sizeText() const;
    // What the idle ruler says: how to measure (it saves nothing).
    QString measureInstructionText() const;
    bool isSelecting() const { return m_selecting; }

signals:
    void done();
    void doQuit();

public slots:
    void grabScreen() override;

private slots:
    void slotClose() override;

protected:
    void updateSaveLocation() override;
    QString defaultInstructions() const override;

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintReadOut(QPainter& painter);
};

} // namespace QZWidgets
