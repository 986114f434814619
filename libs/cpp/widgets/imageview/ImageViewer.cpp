/*
 * Puts a zoom bar and a button for the desktop's own viewer around an image area and keeps the
 * controls in step with it. The slider holds the zoom: the step buttons and "Actual Pixels" set
 * its value, and its valueChanged signal runs slotZoom(), which updates the info text and the
 * buttons and hands the percentage to the area. Fitting goes straight to the area and leaves the
 * slider where it was. A file is decoded to a QImage and shown by the second slotLoad(). The
 * area's navigation signals are passed on to the owner.
 */
#include "widgets/imageview/ImageViewer.h"

#include "QZContext/ShellServices.h"
#include "ZTools/FileReading.h"
#include "graphics/ImageFile.h"
#include "widgets/helpers/WidgetNaming.h"
#include "widgets/imageview/ImageArea.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>

namespace QZWidgets {

ImageViewer::ImageViewer(QWidget* parent)
    : QFrame(parent)
{
    setMinimumHeight(400);
    auto* preview = new QPushButton(tr("Open with Preview"));
    preview->setObjectName(QStringLiteral("SysPreviewButton"));
    preview->setFixedHeight(32);
    preview->setFlat(true);
    m_area = new ImageArea;

    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setMinimumWidth(200);
    m_slider->setRange(1, 100);
    // Set before valueChanged is connected: otherwise slotZoom() would run here and end the fitted
    // state the area starts in.
    m_slider->setValue(100);
    m_slider->setObjectName(QStringLiteral("ImageViewSlider"));
    m_slider->setTickPosition(QSlider::TicksBothSides);

    m_fitButton = makeFlatButton(QStringLiteral("FitToScreenButton"));
    m_fitButton->setToolTip(tr("Fit To Window"));
    m_fitButton->setCheckable(true);
    // Matches the area, which starts fitted.
    m_fitButton->setChecked(true);
    m_actualPixelsButton = makeFlatButton(QStringLiteral("ActualPixelsButton"));
    m_actualPixelsButton->setText(tr("Actual Pixels"));
    m_actualPixelsButton->setToolTip(tr("100%"));
    m_actualPixelsButton->setFixedHeight(32);
    m_actualPixelsButton->setCheckable(true);
    QPushButton* zoomIn = makeFlatButton(QStringLiteral("ZoomInButton"));
    QPushButton* zoomOut = makeFlatButton(QStringLiteral("ZoomOutButton"));
    zoomIn->setFixedSize(44, 44);
    zoomOut->setFixedSize(44, 44);

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(preview);
    top->addStretch();
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(5, 5, 5, 5);
    bar->addStretch();
    bar->addWidget(zoomIn);
    bar->addWidget(m_slider);
    bar->addWidget(zoomOut);
    bar->addSpacing(5);
    bar->addWidget(m_actualPixelsButton);
    bar->addSpacing(20);
    bar->addWidget(m_fitButton);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_area);
    layout->addLayout(bar);

    connect(m_slider, &QSlider::valueChanged, this, &ImageViewer::slotZoom);
    connect(m_slider, &QSlider::sliderPressed, this, &ImageViewer::slotShowInfo);
    connect(m_slider, &QSlider::sliderReleased, m_area, &ImageArea::slotHideInfo);
    connect(m_fitButton, &QPushButton::clicked, this, &ImageViewer::slotFitScreen);
    connect(m_actualPixelsButton, &QPushButton::clicked, this, &ImageViewer::slotActualPixels);
    connect(preview, &QPushButton::clicked, this, &ImageViewer::slotSysPreview);
    // The button left of the slider lowers the zoom, the one right of it
    // raises it, whatever their names say.
    connect(zoomOut, &QPushButton::clicked, this, &ImageViewer::slotIncZoom);
    connect(zoomIn, &QPushButton::clicked, this, &ImageViewer::slotDecZoom);
    connect(m_area, &ImageArea::next, this, &ImageViewer::next);
    connect(m_area, &ImageArea::previous, this, &ImageViewer::previous);
    connect(m_area, &ImageArea::infoChanged, this, &ImageViewer::infoChanged);
}

void ImageViewer::setInfoText(const QString& text)
{
    m_area->setInfoText(text);
}

void ImageViewer::setNavigationHidden(bool hidden)
{
    m_area->setNavigationHidden(hidden);
}

void ImageViewer::slotLoad(const QString& fileName)
{
    // Only a regular file is read: a pipe would block the page for ever.
    QFile file(fileName);
    QString why;
    QImage image;
    // The reader gets the opened file, not the name, so the checks made on opening apply to what
    // is decoded. The reader's error text replaces the earlier reason, but is used only when no
    // image came out.
    if (ZTools::openFileForReading(file, MaximumFileSize, &why)) {
        QImageReader reader(&file);
        image = reader.read();
        why = reader.errorString();
    }
    // Called for a null image too: it empties the area and stops the loading animation. The
    // message comes after it.
    slotLoad(image);
    // The label takes rich text, so the name and the reason are escaped: a "<" in a file name
    // would otherwise start a tag. Both go in through one arg() call, so a "%2" inside the name is
    // not replaced.
    if (image.isNull())
        setInfoText(tr("<H1>%1 cannot be opened</H1>%2")
                        .arg(QFileInfo(fileName).fileName().toHtmlEscaped(), why.toHtmlEscaped()));
}

void ImageViewer::slotLoad(const QImage& image)
{
    m_area->setImage(QPixmap::fromImage(image));
}

void ImageViewer::slotZoom(int percent)
{
    setInfoText(QStringLiteral("<H1>") + QString::number(percent) + QStringLiteral("%</H1>"));
    {
        const QSignalBlocker blocker(m_fitButton);
        m_fitButton->setChecked(false);
    }
    {
        const QSignalBlocker blocker(m_actualPixelsButton);
        // The slider already has the new value when valueChanged arrives, and the direct callers
        // pass its value, so this is the same as testing percent.
        m_actualPixelsButton->setChecked(m_slider->value() == 100);
    }
    m_area->slotZoom(percent);
}

// Steps by one percent through the slider, whose signal does the rest. At 100 nothing is
// signalled, so a fitted picture stays fitted.
void ImageViewer::slotIncZoom()
{
    if (m_slider->value() < 100)
        m_slider->setValue(m_slider->value() + 1);
}

void ImageViewer::slotDecZoom()
{
    // Stops at 1, the lower end of the slider's range: 2 still goes to 1, and 1 stays.
    if (m_slider->value() >= 2)
        m_slider->setValue(m_slider->value() - 1);
}

// Runs when the slider is pressed. The handle may not have moved, so no valueChanged would come;
// the direct call shows the percentage and also switches a fitted area to it.
void ImageViewer::slotShowInfo()
{
    slotZoom(m_slider->value());
}

void ImageViewer::slotActualPixels()
{
    {
        const QSignalBlocker blocker(m_fitButton);
        m_fitButton->setChecked(false);
    }
    // The button has already toggled when clicked arrives. A click that switched it off leaves the
    // zoom as it is.
    if (!m_actualPixelsButton->isChecked())
        return;
    // Setting the value it already has would not signal.
    if (m_slider->value() == 100)
        slotZoom(100);
    else
        m_slider->setValue(100);
}

void ImageViewer::slotFitScreen()
{
    m_area->setInfoText(QString());
    // Hidden before the area's slot sets its "Fit to Window" text, which therefore waits until the
    // label is next shown.
    m_area->slotHideInfo();
    m_actualPixelsButton->setChecked(false);
    m_area->slotFitScreen();
}

// The work folder is joined without adding a separator, so it has to end in one; the temporary
// folder gets its own. The name is fixed, so each preview overwrites the one before.
QString ImageViewer::previewFileName()
{
    QString folder = QZContext::ShellServices::current().workDirectory(true);
    if (folder.isEmpty())
        folder = QDir::tempPath() + QLatin1Char('/');
    return folder + QStringLiteral("preview.png");
}

void ImageViewer::slotSysPreview()
{
    // Saves the picture at its full size, whatever the zoom. The signal goes out only when the
    // desktop accepted the file.
    const QString file = previewFileName();
    // Opening after a failed save would show an older picture.
    if (!ZGraphX::saveImageFile(m_area->currentPixmap().toImage(), file, "png"))
        return;
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        emit systemPreviewOpened();
}

// The file check comes first, so an existing file is opened as a file even if its name looks like
// an address. Text without a scheme, such as the name of a missing file, has an empty scheme and
// gives false.
bool ImageViewer::openInDefaultProgram(const QString& text)
{
    if (!text.isEmpty() && QFileInfo::exists(text))
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath()));
    // Never an address of another kind: a scheme can start any program.
    const QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    const bool safe = scheme == QLatin1String("http") || scheme == QLatin1String("https")
                      || scheme == QLatin1String("file") || scheme == QLatin1String("mailto");
    if (!url.isValid() || !safe)
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace QZWidgets
