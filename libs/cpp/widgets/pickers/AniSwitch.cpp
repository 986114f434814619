/*
 * Keeps a two-state switch whose state is the checked flag of the icon button, even while that
 * button is hidden. Clicks on the track areas and setOn() change that flag, and its onClicked() or
 * offClicked() moves a state machine; a click on the handle moves the machine directly. Entering a
 * state slides the handle and sets the flag to match. setupSwitch() has to run first, since
 * setOn() does nothing and isOn() is false before it.
 */
#include "widgets/pickers/AniSwitch.h"

#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>

namespace QZWidgets {

CheckButton::CheckButton(QWidget* parent)
    : QPushButton(parent)
{
    setCheckable(true);
    setChecked(false);
    connect(this, &QPushButton::toggled, this, &CheckButton::slotClicked);
}

// Splits toggled(bool) in two, because a signal transition fires on its signal whatever the
// argument is.
void CheckButton::slotClicked(bool checked)
{
    if (checked)
        emit onClicked();
    else
        emit offClicked();
}

AniSwitch::AniSwitch(QWidget* parent)
    : QWidget(parent)
{
}

void AniSwitch::setupSwitch(bool showIcon, bool on)
{
    if (m_built)
        return;
    m_built = true;
    // Read once: the handle does not follow a later resize, so the widget needs its final size
    // before this call.
    const int h = height();
    const int w = width();

    m_icon = new CheckButton(this);
    m_icon->setFixedSize(h, h);
    m_icon->setFlat(true);
    m_icon->setObjectName(QStringLiteral("AniSwitchIcon"));
    connect(m_icon, &QPushButton::toggled, this, &AniSwitch::toggled);

    m_track = new QWidget(this);
    m_onArea = new QPushButton(m_track);
    m_onArea->setObjectName(QStringLiteral("AniSwitchOnArea"));
    m_offArea = new QPushButton(m_track);
    m_offArea->setObjectName(QStringLiteral("AniSwitchOffArea"));
    auto* row = new QHBoxLayout(m_track);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_onArea);
    row->addStretch(1);
    row->addWidget(m_offArea);
    // The handle covers one half of the track; the on area lies bare while the switch is on, so
    // clicking it switches off.
    connect(m_onArea, &QPushButton::clicked, this, &AniSwitch::slotSetOff);
    connect(m_offArea, &QPushButton::clicked, this, &AniSwitch::slotSetOn);

    m_handle = new QPushButton(m_track);
    m_handle->setFlat(true);
    m_handle->setAutoFillBackground(true);
    m_handle->setObjectName(QStringLiteral("AniSwitchHandler"));
    if (showIcon) {
        // Half of the track that remains beside the icon: at 100 by 20 the handle is 50 - 10 = 40
        // wide, and the on position is x = 40.
        m_handle->setFixedSize(w / 2 - h / 2, h);
    } else {
        m_icon->hide();
        m_handle->setFixedSize(w / 2, h);
    }
    m_handle->show();
    m_handle->raise();

    const QPoint offPosition(0, 0);
    const QPoint onPosition(m_handle->width(), 0);
    m_machine = new QStateMachine(this);
    auto* offState = new QState(m_machine);
    auto* onState = new QState(m_machine);
    offState->assignProperty(m_handle, "pos", offPosition);
    offState->assignProperty(m_icon, "checked", false);
    onState->assignProperty(m_handle, "pos", onPosition);
    onState->assignProperty(m_icon, "checked", true);

    auto slide = [this](QAbstractTransition* transition) {
        auto* animation = new QPropertyAnimation(m_handle, "pos", transition);
        animation->setDuration(400);
        transition->addAnimation(animation);
    };
    // Each state listens only for what leaves it, so the onClicked() caused by entering onState
    // finds no transition there and nothing loops.
    slide(offState->addTransition(m_handle, &QPushButton::clicked, onState));
    slide(offState->addTransition(m_icon, &CheckButton::onClicked, onState));
    slide(onState->addTransition(m_handle, &QPushButton::clicked, offState));
    slide(onState->addTransition(m_icon, &CheckButton::offClicked, offState));

    // The machine enters its first state from the event loop; the switch
    // shows and reports that state from here on already.
    m_handle->move(on ? onPosition : offPosition);
    {
        // The starting state is set silently: no toggled() reaches the owner.
        const QSignalBlocker blocker(m_icon);
        m_icon->setChecked(on);
    }
    m_machine->setInitialState(on ? onState : offState);
    m_machine->start();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_icon);
    layout->addWidget(m_track);
}

bool AniSwitch::isOn() const
{
    return m_icon && m_icon->isChecked();
}

void AniSwitch::setOn(bool on)
{
    if (m_icon)
        m_icon->setChecked(on);
}

void AniSwitch::slotSetOn()
{
    setOn(true);
}

void AniSwitch::slotSetOff()
{
    setOn(false);
}

} // namespace QZWidgets
