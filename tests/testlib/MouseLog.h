#pragma once

#include <QEvent>
#include <QList>
#include <QMouseEvent>
#include <QObject>
#include <QPair>
#include <QPoint>

namespace BcTest {

// An event filter that notes where mouse presses and releases arrive.
class MouseLog : public QObject
{
public:
    QList<QPair<QEvent::Type, QPoint>> events;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
            events.append({event->type(), static_cast<QMouseEvent*>(event)->pos()});
        return false;
    }
};

} // namespace BcTest
