/*
 * Lays out the widgets it is given side by side in a frame and remembers the latest.
 */
#include "widgets/frames/MobileSimulator.h"

#include <QHBoxLayout>

namespace QZWidgets {

MobileSimulator::MobileSimulator(QWidget* parent)
    : QFrame(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_layout->setSpacing(3);
    setObjectName(QStringLiteral("MobileSimulator"));
}

void MobileSimulator::setWidget(QWidget* widget)
{
    // Null clears what widget() returns but leaves earlier widgets in the row.
    m_widget = widget;
    if (widget)
        m_layout->addWidget(widget);
}

} // namespace QZWidgets
