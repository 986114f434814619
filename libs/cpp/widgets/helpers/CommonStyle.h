#pragma once

#include <QObject>
#include <QString>

namespace QZWidgets {

// The small style base: a style sheet text and a size relative to the screen.
class CommonStyle : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString styleSheet() const;

    // The shorter side of the desktop divided by `divisor`, truncated.
    static int screenRelativeSize(float divisor);
};

} // namespace QZWidgets
