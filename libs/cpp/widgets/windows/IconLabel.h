#pragma once

#include <QLabel>

namespace QZWidgets {

// The small icon in a top window's title bar.
class IconLabel : public QLabel
{
    Q_OBJECT
public:
    explicit IconLabel(QWidget* parent = nullptr);
    ~IconLabel() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace QZWidgets
