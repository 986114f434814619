/*
 * Lays buttons out in one line and makes a click on one of them uncheck the others.
 */
#include "widgets/pickers/RadioBox.h"

#include <QAbstractButton>

namespace QZWidgets {

RadioBox::RadioBox(QBoxLayout::Direction direction, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(direction, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    QPalette palette = this->palette();
    palette.setBrush(backgroundRole(), QBrush(Qt::green));
    setPalette(palette);
}

void RadioBox::addButton(QAbstractButton* button)
{
    if (!button)
        return;
    // A button that is not checkable ignores setChecked(), which the exclusive choice relies on.
    button->setCheckable(true);
    m_layout->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, &RadioBox::slotButtonClicked);
}

void RadioBox::slotButtonClicked()
{
    auto* clicked = qobject_cast<QAbstractButton*>(sender());
    if (!clicked)
        return;
    // Unchecking all and then checking the sender also undoes the toggle of a click on the button
    // already chosen. setChecked() does not emit clicked(), so this slot is not entered again.
    const QList<QAbstractButton*> buttons = findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        button->setChecked(false);
    clicked->setChecked(true);
}

} // namespace QZWidgets
