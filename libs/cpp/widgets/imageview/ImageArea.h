#pragma once

#include <QFrame>
#include <QPixmap>

class QLabel;
class QMovie;
class QPushButton;
class QScrollArea;

namespace QZWidgets {

// One picture in a scroll area, fitted to the area or at a zoom percentage
// (at most its own size), with previous and next buttons, a loading
// animation and an info line over it. The owner answers next() and
// previous() with a new picture.
class ImageArea : public QFrame
{
    Q_OBJECT
public:
    explicit ImageArea(QWidget* parent = nullptr);

    void setImage(const QPixmap& pixmap);
    QPixmap currentPixmap() const { return m_picture; }
    void setInfoText(const QString& text);
    void setNavigationHidden(bool hidden);

    int zoom() const { return m_zoom; }
    bool isFitted() const { return m_fit; }
    QLabel* previewLabel() const { return m_previewLabel; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QLabel* infoLabel() const { return m_infoLabel; }
    QLabel* loadingLabel() const { return m_loadingLabel; }
    QMovie* loadingMovie() const { return m_loadingMovie; }

    // The size a zoom shows a picture of this size at: each side times the
    // percentage, rounded, then divided by 100 and rounded again.
    static QSize zoomedSize(const QSize& picture, int percent);

signals:
    void next();
    void previous();
    void infoChanged();

public slots:
    void slotZoom(int percent);
    void slotFitScreen();
    void slotHideInfo();
    void slotShowInfo();
    void slotNextClicked();
    void slotPreviousClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void applyZoom(int percent);
    void fitToWindow();
    void updatePreview();
    void showScaled(const QPixmap& scaled);
    // The info label, only where it has a text.
    void showInfoIfAny();

    QScrollArea* m_scrollArea = nullptr;
    QLabel* m_previewLabel = nullptr;
    int m_zoom = 100;
    QPixmap m_picture;
    bool m_fit = true;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_previousButton = nullptr;
    QLabel* m_infoLabel = nullptr;
    QLabel* m_loadingLabel = nullptr;
    QMovie* m_loadingMovie = nullptr;
    bool m_navigationHidden = false;
};

} // namespace QZWidgets
