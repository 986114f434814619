#pragma once

#include <QFrame>

class QHBoxLayout;

namespace QZWidgets {

// A named frame ("MobileSimulator") holding widgets in a padded row.
class MobileSimulator : public QFrame
{
    Q_OBJECT
public:
    explicit MobileSimulator(QWidget* parent = nullptr);

    // Appends the widget to the row; the last one given is the content.
    void setWidget(QWidget* widget);
    QWidget* widget() const { return m_widget; }

private:
    QHBoxLayout* m_layout = nullptr;
    QWidget* m_widget = nullptr;
};

} // namespace QZWidgets
