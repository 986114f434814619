/*
 * Couples a line edit with two buttons whose enabled state follows the text. Typing reaches
 * slotTextChanged, which passes the text on and then has updateButtons test it; a click emits the
 * matching signal with the text as it stands at that moment.
 */
#include "widgets/small/EmailEdit.h"

#include "ZTools/TextEncoding.h"
#include "widgets/helpers/WidgetNaming.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace QZWidgets {

namespace {

QPushButton* sendButton(QWidget* parent, const QString& name, const QString& toolTip)
{
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setFixedSize(24, 24);
    // The field starts empty and reports no change for that, so the buttons have to start disabled
    // here.
    button->setEnabled(false);
    setNameAndToolTip(button, name, toolTip);
    return button;
}

} // namespace

EmailEdit::EmailEdit(QWidget* parent)
    : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_eCard = sendButton(this, QStringLiteral("CardEditButton"), tr("Send an ecard"));
    m_email = sendButton(this, QStringLiteral("EmailEditButton"), tr("Send an email"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_eCard);
    layout->addWidget(m_email);

    connect(m_edit, &QLineEdit::textChanged, this, &EmailEdit::slotTextChanged);
    connect(m_eCard, &QPushButton::clicked, this, &EmailEdit::slotSendECard);
    connect(m_email, &QPushButton::clicked, this, &EmailEdit::slotSendEmail);
}

QString EmailEdit::text() const
{
    return m_edit->text();
}

void EmailEdit::setText(const QString& text)
{
    m_edit->setText(text);
    // QLineEdit reports no change when the text is the same, so the buttons are brought up to date
    // here too.
    updateButtons();
}

void EmailEdit::slotSendEmail()
{
    emit sendEmail(text());
}

void EmailEdit::slotSendECard()
{
    emit sendECard(text());
}

void EmailEdit::slotTextChanged()
{
    // Directly connected receivers run before the buttons are updated and still find the state for
    // the previous text.
    emit textChanged(text());
    updateButtons();
}

void EmailEdit::updateButtons()
{
    const bool address = ZTools::emailRegExp().exactMatch(text());
    m_eCard->setEnabled(address);
    m_email->setEnabled(address);
}

} // namespace QZWidgets
