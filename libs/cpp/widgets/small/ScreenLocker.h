#pragma once

#include <QLabel>

class QPushButton;
class QTimer;

namespace QZWidgets {

// A full-screen, always-on-top window that takes the keyboard and the mouse
// while it is shown. Once locked it puts itself back every 10 ms (shown,
// full screen, raised); "Unlock" (when shown) releases the input and emits
// unlocked(), and the lock is not applied again until slotLock().
class ScreenLocker : public QLabel
{
    Q_OBJECT
public:
    explicit ScreenLocker(QWidget* parent = nullptr);
    ~ScreenLocker() override;

    void showUnlockButton();
    QPushButton* unlockButton() const { return m_unlock; }
    bool isLocking() const;

public slots:
    void slotLock();
    void slotTest();
    void slotCheck();

signals:
    void unlocked();

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void slotFocusChanged(QWidget* old, QWidget* now);
    void slotReleaseInputDevices();

private:
    void releaseGrabs();

    QPushButton* m_unlock = nullptr;
    QTimer* m_check = nullptr;
};

} // namespace QZWidgets
