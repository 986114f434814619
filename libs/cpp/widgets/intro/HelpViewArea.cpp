/*
 * Runs the slide show through the checked state of the slide buttons. A click or the timer checks
 * a button, its toggled signal goes to the signal mapper, and the mapper passes the button's path
 * to slotShowSlide(). No slide index is kept: the group's checked button is the position from
 * which the show goes on.
 */
#include "widgets/intro/HelpViewArea.h"

#include "QZContext/ShellServices.h"
#include "widgets/intro/HelpDisplay.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalMapper>
#include <QTimer>
#include <QVBoxLayout>

namespace QZWidgets {

namespace {

bool helpOnSmallScreen()
{
    return QZContext::ShellServices::current().isSmallScreen();
}

} // namespace

HelpViewArea::HelpViewArea(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("HelpViewArea"));

    // Repeating, and left stopped until slotStartSlideShow().
    m_timer = new QTimer(this);
    m_timer->setInterval(5000);
    connect(m_timer, &QTimer::timeout, this, &HelpViewArea::slotShowNextSlide);

    m_mapper = new QSignalMapper(this);
    connect(m_mapper, &QSignalMapper::mappedString, this, &HelpViewArea::slotShowSlide);

    m_display = new HelpDisplay;
    if (helpOnSmallScreen())
        m_display->setMinimumSize(280, 220);
    else
        m_display->setMinimumSize(400, 300);

    m_buttonGroup = new QButtonGroup(this);
    // Exclusive, so checking one button unchecks the previous one, and a click on the checked
    // button leaves it checked.
    m_buttonGroup->setExclusive(true);
    connect(m_buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &HelpViewArea::slotButtonClicked);

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setSpacing(3);
    auto* centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch(1);
    // addSlide() appends to the inner row, so new buttons stay between the two stretches.
    centred->addLayout(m_buttonRow);
    centred->addStretch(1);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(m_display);
    layout->addLayout(centred);
    setLayout(layout);
}

HelpViewArea::~HelpViewArea() = default;

void HelpViewArea::addSlide(const QString& path)
{
    ++m_slideCount;
    auto* button = new QPushButton(QString::number(m_slideCount));
    button->setFlat(true);
    button->setFixedSize(18, 18);
    button->setObjectName(QStringLiteral("HelpSlideButton"));
    button->setCheckable(true);
    m_buttonGroup->addButton(button);
    m_buttonRow->addWidget(button);

    // Fed by toggled in both directions: the old button shows its slide
    // first, the newly checked one last, so the display ends on the new one.
    connect(button, &QPushButton::toggled, m_mapper, QOverload<>::of(&QSignalMapper::map));
    // clicked is not emitted by setChecked(), so the timer's own moves do not stop the show; a
    // user's click does.
    connect(button, &QPushButton::clicked, this, &HelpViewArea::slotStopSlideShow);
    m_mapper->setMapping(button, path);
}

QList<QAbstractButton*> HelpViewArea::slideButtons() const
{
    return m_buttonGroup->buttons();
}

bool HelpViewArea::isSlideShowRunning() const
{
    return m_timer->isActive();
}

int HelpViewArea::slideShowInterval() const
{
    return m_timer->interval();
}

// Checking the first button also displays its slide at once, by way of toggled. If a button is
// already checked, the show goes on from there. Starting a running timer begins its interval anew.
void HelpViewArea::slotStartSlideShow()
{
    const QList<QAbstractButton*> buttons = m_buttonGroup->buttons();
    if (!m_buttonGroup->checkedButton() && !buttons.isEmpty())
        buttons.first()->setChecked(true);
    m_timer->start();
}

void HelpViewArea::slotStopSlideShow()
{
    m_timer->stop();
}

void HelpViewArea::slotButtonClicked()
{
    // The slide arrives through the mapper.
}

// repaint() paints a visible display at once instead of waiting for the event loop. A switch calls
// this twice, for the old slide and then for the new one.
void HelpViewArea::slotShowSlide(const QString& path)
{
    m_display->setSlide(path);
    m_display->repaint();
}

void HelpViewArea::slotShowNextSlide()
{
    const QList<QAbstractButton*> buttons = m_buttonGroup->buttons();
    if (buttons.isEmpty())
        return;
    // With three slides, index 0 moves to 1 and index 2 wraps to 0. Without a checked button
    // indexOf() gives -1 and the show begins at the first. A single checked slide stays as it is:
    // checking it again emits nothing.
    const int checked = buttons.indexOf(m_buttonGroup->checkedButton());
    if (checked < 0 || checked == buttons.size() - 1)
        buttons.first()->setChecked(true);
    else
        buttons.at(checked + 1)->setChecked(true);
}

} // namespace QZWidgets
