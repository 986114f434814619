#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace QZWidgets {

// An e-mail address field with an e-card and an e-mail button, enabled
// only while the whole text is an address. Sending is the receiver's job.
class EmailEdit : public QWidget
{
    Q_OBJECT
public:
    explicit EmailEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    QLineEdit* lineEdit() const { return m_edit; }
    QPushButton* eCardButton() const { return m_eCard; }
    QPushButton* emailButton() const { return m_email; }

signals:
    void sendEmail(QString address);
    void sendECard(QString address);
    void textChanged(QString text);

protected slots:
    void slotSendEmail();
    void slotSendECard();
    void slotTextChanged();

private:
    void updateButtons();

    QLineEdit* m_edit = nullptr;
    QPushButton* m_eCard = nullptr;
    QPushButton* m_email = nullptr;
};

} // namespace QZWidgets
