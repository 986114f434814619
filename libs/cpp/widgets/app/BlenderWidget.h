#pragma once

#include <QLabel>

class QMouseEvent;

namespace QZWidgets {

// The translucent layer the application lays over its main widget to dim
// it; the style sheet paints it through the object name "MainWidgetBlender".
class BlenderWidget : public QLabel
{
    Q_OBJECT
public:
    explicit BlenderWidget(QWidget* parent = nullptr);
    ~BlenderWidget() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace QZWidgets
