#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QSignalMapper;
class QTimer;

namespace QZWidgets {

class HelpDisplay;

// The slide area of the intro: the display above a centred row of small
// numbered buttons, one per slide, and a slide show that moves on every
// 5000 ms and stops at the first click on a slide button.
class HelpViewArea : public QFrame
{
    Q_OBJECT
public:
    explicit HelpViewArea(QWidget* parent = nullptr);
    ~HelpViewArea() override;

    // Appends a slide and its button ("1", "2" ...); slides keep their order.
    void addSlide(const QString& path);
    int slideCount() const { return m_slideCount; }

    HelpDisplay* display() const { return m_display; }
    // The slide buttons in the order the slides were added.
    QList<QAbstractButton*> slideButtons() const;
    bool isSlideShowRunning() const;
    int slideShowInterval() const;

public slots:
    void slotStartSlideShow();
    void slotStopSlideShow();

private slots:
    void slotButtonClicked();
    void slotShowSlide(const QString& path);
    void slotShowNextSlide();

private:
    QTimer* m_timer = nullptr;
    HelpDisplay* m_display = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    QSignalMapper* m_mapper = nullptr;
    int m_slideCount = 0;
};

} // namespace QZWidgets
