/*
 * Shows one pixmap in a scroll area that is placed by hand and lies under a layout of overlay
 * widgets: navigation buttons, loading animation and info label. The unscaled picture is kept, and
 * a new image, a resize or a zoom scales afresh from it, so scaling losses do not add up. The fit
 * flag decides which of the two scaling paths updatePreview() takes. A click on a navigation
 * button starts the animation and setImage() ends it. The mouse entering or leaving shows or hides
 * the overlay.
 */
#include "widgets/imageview/ImageArea.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace QZWidgets {

namespace {

QHBoxLayout* row()
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

ImageArea::ImageArea(QWidget* parent)
    : QFrame(parent)
{
    m_scrollArea = new QScrollArea(this);
    m_previewLabel = new QLabel;
    m_previewLabel->setObjectName(QStringLiteral("PreviewLabel"));
    m_previewLabel->setAlignment(Qt::AlignCenter);
    // The scroll area does not resize its widget by itself, so the label keeps the size that
    // applyZoom() or fitToWindow() gives it.
    m_scrollArea->setWidget(m_previewLabel);
    m_scrollArea->setAlignment(Qt::AlignCenter);
    m_scrollArea->setFrameShape(QFrame::NoFrame);

    m_nextButton = new QPushButton;
    m_nextButton->setObjectName(QStringLiteral("NextImageButton"));
    m_previousButton = new QPushButton;
    m_previousButton->setObjectName(QStringLiteral("PreviousImageButton"));
    m_infoLabel = new QLabel;
    // Shown only with something to say: empty, its padded backdrop is a
    // dark square under the picture.
    m_infoLabel->hide();
    m_loadingLabel = new QLabel;
    m_loadingLabel->setObjectName(QStringLiteral("ImageLoadingLabel"));
    m_loadingLabel->setAlignment(Qt::AlignCenter);
    // The 96 pixel animation is centred in this, which leaves 24 pixels on each side.
    m_loadingLabel->setFixedSize(144, 144);
    m_loadingLabel->hide();
    m_loadingMovie = new QMovie(QStringLiteral(":/loading_image.gif"), QByteArray(), this);
    m_loadingMovie->setScaledSize(QSize(96, 96));
    m_loadingLabel->setMovie(m_loadingMovie);

    QHBoxLayout* middle = row();
    middle->addWidget(m_previousButton);
    middle->addStretch();
    middle->addWidget(m_loadingLabel);
    middle->addStretch();
    middle->addWidget(m_nextButton);
    QHBoxLayout* bottom = row();
    bottom->addStretch();
    bottom->addWidget(m_infoLabel);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addLayout(middle);
    layout->addStretch();
    layout->addLayout(bottom);

    connect(m_nextButton, &QPushButton::clicked, this, &ImageArea::slotNextClicked);
    connect(m_previousButton, &QPushButton::clicked, this, &ImageArea::slotPreviousClicked);
    // The overlay stands above the picture.
    m_scrollArea->lower();
}

// Halves round away from zero: 101 pixels at 50 percent are 5050, then 50.5, so 51. A short side
// can reach 0: 40 pixels at 1 percent give 0.4.
QSize ImageArea::zoomedSize(const QSize& picture, int percent)
{
    auto side = [percent](int length) { return int(std::lround(std::lround(double(length) * percent) / 100.0)); };
    return QSize(side(picture.width()), side(picture.height()));
}

void ImageArea::showScaled(const QPixmap& scaled)
{
    if (scaled.isNull())
        m_previewLabel->clear();
    else
        m_previewLabel->setPixmap(scaled);
}

void ImageArea::applyZoom(int percent)
{
    m_zoom = percent;
    const int areaWidth = width();
    const int areaHeight = height();
    QPixmap scaled;
    if (!m_picture.isNull())
        scaled = m_picture.scaled(zoomedSize(m_picture.size(), percent), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    showScaled(scaled);
    const int w = scaled.width();
    const int h = scaled.height();
    // A picture must be a pixel smaller than the area to count as fitting: in an area 800 wide,
    // 799 fits and 800 does not. Where it fits, the label takes the area's length and centres the
    // picture; otherwise it takes the picture's length and can be scrolled. Each side is decided
    // separately.
    const bool widthFits = w <= areaWidth - 1;
    const bool heightFits = h <= areaHeight - 1;
    m_previewLabel->setFixedSize(widthFits ? areaWidth : w, heightFits ? areaHeight : h);
    m_scrollArea->setHorizontalScrollBarPolicy(widthFits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_scrollArea->setVerticalScrollBarPolicy(heightFits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_scrollArea->setGeometry(0, 0, areaWidth, areaHeight);
}

// Also enlarges a small picture: 100x50 in an 800x600 area becomes 800x400. m_zoom is left alone,
// so zoom() still gives the last percentage applied.
void ImageArea::fitToWindow()
{
    const QSize area = size();
    QPixmap scaled;
    if (!m_picture.isNull() && !area.isEmpty())
        scaled = m_picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    showScaled(scaled);
    m_scrollArea->setGeometry(0, 0, area.width(), area.height());
    m_previewLabel->setFixedSize(area);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ImageArea::updatePreview()
{
    if (m_fit)
        fitToWindow();
    else
        applyZoom(m_zoom);
}

void ImageArea::resizeEvent(QResizeEvent* event)
{
    updatePreview();
    QFrame::resizeEvent(event);
}

void ImageArea::slotZoom(int percent)
{
    // With the flag cleared, later resizes and new pictures keep this percentage instead of
    // fitting.
    m_fit = false;
    applyZoom(percent);
}

void ImageArea::slotFitScreen()
{
    // Only the text is set; a hidden label stays hidden until slotShowInfo() or the mouse entering
    // shows it.
    m_infoLabel->setText(tr("<H1>Fit to Window</H1>"));
    m_fit = true;
    fitToWindow();
}

void ImageArea::setImage(const QPixmap& pixmap)
{
    m_picture = pixmap;
    updatePreview();
    m_loadingMovie->stop();
    m_loadingLabel->hide();
}

void ImageArea::slotNextClicked()
{
    // Started before the signal, because the owner may call setImage() while handling it. Started
    // afterwards, the animation would run on over the picture that had already arrived.
    m_loadingMovie->start();
    m_loadingLabel->show();
    emit next();
    emit infoChanged();
}

void ImageArea::slotPreviousClicked()
{
    m_loadingMovie->start();
    m_loadingLabel->show();
    emit previous();
    emit infoChanged();
}

void ImageArea::setInfoText(const QString& text)
{
    if (text.isEmpty()) {
        m_infoLabel->hide();
        return;
    }
    m_infoLabel->setText(text);
    m_infoLabel->show();
}

void ImageArea::slotShowInfo()
{
    showInfoIfAny();
}

void ImageArea::showInfoIfAny()
{
    m_infoLabel->setVisible(!m_infoLabel->text().isEmpty());
}

void ImageArea::slotHideInfo()
{
    m_infoLabel->hide();
}

// Passing false shows nothing at once: the buttons come back when the mouse next enters. The flag
// holds back only the buttons there, so the info label can still appear.
void ImageArea::setNavigationHidden(bool hidden)
{
    m_navigationHidden = hidden;
    if (hidden) {
        m_nextButton->hide();
        m_previousButton->hide();
        m_infoLabel->hide();
    }
}

void ImageArea::enterEvent(QEvent* event)
{
    if (!m_navigationHidden) {
        m_nextButton->show();
        m_previousButton->show();
    }
    showInfoIfAny();
    QFrame::enterEvent(event);
}

void ImageArea::leaveEvent(QEvent* event)
{
    m_nextButton->hide();
    m_previousButton->hide();
    m_infoLabel->hide();
    QFrame::leaveEvent(event);
}

} // namespace QZWidgets
