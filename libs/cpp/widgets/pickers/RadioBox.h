#pragma once

#include <QBoxLayout>
#include <QWidget>

class QAbstractButton;

namespace QZWidgets {

// A row or column of buttons of which exactly one is checked once the user
// has clicked any of them (none before).
class RadioBox : public QWidget
{
    Q_OBJECT
public:
    RadioBox(QBoxLayout::Direction direction, QWidget* parent = nullptr);

    void addButton(QAbstractButton* button);

private slots:
    void slotButtonClicked();

private:
    QBoxLayout* m_layout = nullptr;
};

} // namespace QZWidgets
