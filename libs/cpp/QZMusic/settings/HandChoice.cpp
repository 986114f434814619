/*
 * Two checkable buttons are kept opposite by hand: a click or a caller goes through setLeft, which
 * writes both states, and the left button alone is read back. setLeft emits nothing, so a stored
 * hand can be shown without announcing a choice.
 */
#include "QZMusic/settings/HandChoice.h"

#include "widgets/helpers/WidgetNaming.h"

#include <QPushButton>

namespace QZMusic {

HandChoice::HandChoice(QObject* parent)
    : QObject(parent)
    , m_left(new QPushButton)
    , m_right(new QPushButton)
{
    QZWidgets::setNameAndToolTip(m_left, QStringLiteral("LeftHandButton"), tr("Left-Handed"));
    QZWidgets::setNameAndToolTip(m_right, QStringLiteral("RightHandButton"), tr("Right-Handed"));
    for (QPushButton* button : {m_left, m_right}) {
        button->setFlat(true);
        button->setCheckable(true);
    }
    // Qt toggles the button before clicked arrives: clicking the checked left one passes false, so
    // the right one becomes checked.
    connect(m_left, &QPushButton::clicked, this, [this](bool checked) {
        setLeft(checked);
        emit handClicked(isLeft());
    });
    connect(m_right, &QPushButton::clicked, this, [this](bool checked) {
        setLeft(!checked);
        emit handClicked(isLeft());
    });
}

bool HandChoice::isLeft() const
{
    return m_left->isChecked();
}

void HandChoice::setLeft(bool left)
{
    m_left->setChecked(left);
    m_right->setChecked(!left);
}

} // namespace QZMusic
