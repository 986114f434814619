#pragma once

#include <QFrame>
#include <QImage>
#include <QString>

class QPushButton;
class QSlider;

namespace QZWidgets {

class ImageArea;

// The embeddable picture viewer: the image area with an "Open with Preview"
// button above and a zoom bar below (zoom buttons, a 1-100 % slider,
// "Actual Pixels" and "Fit To Window").
class ImageViewer : public QFrame
{
    Q_OBJECT
public:
    explicit ImageViewer(QWidget* parent = nullptr);

    void setInfoText(const QString& text);
    void setNavigationHidden(bool hidden);
    ImageArea* imageArea() const { return m_area; }
    QSlider* zoomSlider() const { return m_slider; }

    // Opens an existing file with the desktop's default program; any other
    // text only when it is an http, https, file or mailto address. False
    // when nothing was opened.
    static bool openInDefaultProgram(const QString& text);
    // The file "Open with Preview" writes: "preview.png" in the work folder.
    static QString previewFileName();

    // The largest picture file read.
    static constexpr qint64 MaximumFileSize = 256 * 1024 * 1024;

signals:
    void next();
    void previous();
    void systemPreviewOpened();
    void infoChanged();

public slots:
    // A file that cannot be read leaves the area empty and says so.
    // Only a regular file of at most MaximumFileSize is read.
    void slotLoad(const QString& fileName);
    void slotLoad(const QImage& image);

private slots:
    void slotActualPixels();
    void slotZoom(int percent);
    void slotFitScreen();
    void slotIncZoom();
    void slotDecZoom();
    void slotSysPreview();
    void slotShowInfo();

private:
    ImageArea* m_area = nullptr;
    QSlider* m_slider = nullptr;
    QPushButton* m_fitButton = nullptr;
    QPushButton* m_actualPixelsButton = nullptr;
};

} // namespace QZWidgets
