// Event hooks, the main widget's overlay and the switches of the
// application object.

#include "widgets/app/App.h"
#include "widgets/app/BlenderWidget.h"
#include "widgets/update/UpdateCheck.h"

#include <QFileOpenEvent>
#include <QTimer>

namespace QZWidgets {

// --- Event hooks --------------------------------------------------------

bool App::event(QEvent* e)
{
    // The type check is what makes the cast below valid. Returning true marks the event as
    // handled, and the base class does not see it.
    if (e->type() == QEvent::FileOpen) {
        emit fileOpenRequest(static_cast<QFileOpenEvent*>(e)->file());
        return true;
    }
    return QApplication::event(e);
}

// Signals go out before the receiver gets its event, so connected slots run first. One click can
// pass through here more than once, for the window and then for the widget in it, so
// mouseButtonPress is no click counter.
bool App::notify(QObject* receiver, QEvent* e)
{
    switch (e->type()) {
    case QEvent::ApplicationActivate:
        // Set before the signal, so that a slot reading the flag finds the new state.
        m_inactive = false;
        emit applicationActivated();
        break;
    case QEvent::MouseButtonPress: emit mouseButtonPress(); break;
    case QEvent::ApplicationDeactivate:
        m_inactive = true;
        emit applicationDeactivated();
        break;
    case QEvent::Expose: emit applicationExposed(); break;
    default: break;
    }
    return QApplication::notify(receiver, e);
}

// --- Main widget and overlay --------------------------------------------

void App::setMainWidget(QWidget* widget)
{
    m_mainWidget = widget;
    // Only the pointer is dropped: an earlier overlay is a child of the earlier widget and is
    // destroyed with it. For a null widget it stays null, which turns slotSetBlendMainWidget into
    // a no-op.
    m_mainWidgetOverlay = nullptr;
    if (!widget)
        return;
    auto* overlay = new BlenderWidget(nullptr);
    overlay->setObjectName(QStringLiteral("MainWidgetBlender"));
    overlay->setParent(widget);
    overlay->setAutoFillBackground(true);
    // Hidden explicitly, because a child that is not would appear together with its parent.
    overlay->hide();
    m_mainWidgetOverlay = overlay;
}

void App::slotSetBlendMainWidget(bool on)
{
    if (!m_mainWidget || !m_mainWidgetOverlay)
        return;
    if (!on) {
        m_mainWidgetOverlay->hide();
        return;
    }
    // Sized afresh each time; it does not follow the widget by itself.
    m_mainWidgetOverlay->setFixedSize(m_mainWidget->size());
    m_mainWidgetOverlay->show();
    // Children added to the main widget after the overlay lie above it until it is raised.
    m_mainWidgetOverlay->raise();
}

// --- Start-up callbacks -------------------------------------------------

void App::addStartupCallback(StartupCallback callback)
{
    // Nothing checks for duplicates: a callback added twice is in the list twice.
    startupCallbacks().append(callback);
}

// --- Switches the program keeps for other builds ------------------------

void App::scheduleStartCount()
{
    if (isStoreBuild())
        return;
    if (!settingsValue(QStringLiteral("Initialized"), false).toBool()) {
        QTimer::singleShot(1000, this, &App::slotStartCount);
        // The flag is written when the timer is set, not when it fires, so a second call within
        // that second starts no second timer. Store builds return earlier and leave the flag
        // alone.
        setSettingsValue(QStringLiteral("Initialized"), true);
    }
}

void App::slotStartCount() {}

bool App::isAutoUpdateAllowed()
{
    return UpdateCheck::isAutoUpdateAllowed();
}

} // namespace QZWidgets
