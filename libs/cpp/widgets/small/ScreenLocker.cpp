#include "widgets/small/ScreenLocker.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace QZWidgets {

ScreenLocker::ScreenLocker(QWidget* parent)
    : QLabel(parent)
{
    m_unlock = new QPushButton(QStringLiteral("Unlock"), this);
    m_unlock->hide();
    connect(m_unlock, &QPushButton::clicked, this, &ScreenLocker::slotReleaseInputDevices);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_unlock);

    m_check = new QTimer(this);
    m_check->setInterval(10);
    connect(m_check, &QTimer::timeout, this, &ScreenLocker::slotCheck);
    m_check->start();
}

ScreenLocker::~ScreenLocker()
{
    releaseGrabs();
}

void ScreenLocker::showUnlockButton()
{
    m_unlock->show();
}

bool ScreenLocker::isLocking() const
{
    return m_check->isActive();
}

void ScreenLocker::slotLock()
{
    if (!m_check->isActive())
        m_check->start();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    showFullScreen();
    // Without a window manager nobody enlarges a full-screen window: cover
    // the screen ourselves.
    const QScreen* screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    if (screen && geometry() != screen->geometry())
        setGeometry(screen->geometry());
    raise();
    // Input is taken only from a window that is really there to release it.
    if (isVisible()) {
        m_unlock->grabKeyboard();
        m_unlock->grabMouse();
    }
}

void ScreenLocker::slotTest()
{
    slotLock();
}

void ScreenLocker::slotCheck()
{
    slotLock();
}

void ScreenLocker::hideEvent(QHideEvent* event)
{
    // A hidden window must not keep the desktop's input.
    releaseGrabs();
    QLabel::hideEvent(event);
}

void ScreenLocker::slotFocusChanged(QWidget*, QWidget*) {}

void ScreenLocker::slotReleaseInputDevices()
{
    // Without this the next check would lock again, and a receiver that
    // keeps the locker would leave the user locked out.
    m_check->stop();
    releaseGrabs();
    emit unlocked();
}

void ScreenLocker::releaseGrabs()
{
    if (QWidget::keyboardGrabber() == m_unlock)
        m_unlock->releaseKeyboard();
    if (QWidget::mouseGrabber() == m_unlock)
        m_unlock->releaseMouse();
}

} // namespace QZWidgets
