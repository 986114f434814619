/*
 * Switches between a label when idle and a progress bar with a stop button when busy. Progress
 * reports and the stop button drive the change through setIdle().
 */
#include "widgets/progress/ComboProgress.h"

#include "widgets/helpers/WidgetNaming.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace QZWidgets {

ComboProgress::ComboProgress(QWidget* parent)
    : QWidget(parent)
{
    m_bar = new QProgressBar(this);
    m_stop = new QPushButton(this);
    m_stop->setFlat(true);
    m_stop->setFixedSize(20, 20);
    setNameAndToolTip(m_stop, QStringLiteral("ComboProgressStop"), tr("Stop"));
    connect(m_stop, &QPushButton::clicked, this, &ComboProgress::slotStopPressed);
    m_label = new QLabel(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_stop);
    layout->addWidget(m_label);
    setIdle(true);
}

int ComboProgress::value() const
{
    return m_bar->value();
}

void ComboProgress::setIdle(bool idle)
{
    m_label->setVisible(idle);
    m_bar->setVisible(!idle);
    m_stop->setVisible(!idle);
}

void ComboProgress::slotSetProgress(int percent)
{
    // Finishing does not touch the bar, so after 99 and then 100 value() still gives 99.
    if (percent >= 100) {
        setIdle(true);
        return;
    }
    // isHidden() tells what setIdle() chose even before the window is shown, when isVisible()
    // would be false either way.
    if (!m_label->isHidden())
        setIdle(false);
    m_stopped = false;
    m_bar->setValue(percent);
}

// Only records the stop and goes idle; a later report below 100 clears m_stopped and brings the
// bar back.
void ComboProgress::slotStopPressed()
{
    m_stopped = true;
    if (m_label->isHidden())
        setIdle(true);
}

} // namespace QZWidgets
