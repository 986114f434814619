/*
 * Supplies an empty default style sheet and screen-relative lengths: a 1080 side with divisor 2.5
 * gives 432.
 */
#include "widgets/helpers/CommonStyle.h"

#include "QZContext/ShellServices.h"

namespace QZWidgets {

QString CommonStyle::styleSheet() const
{
    return QString();
}

int CommonStyle::screenRelativeSize(float divisor)
{
    const int side = QZContext::ShellServices::current().shorterScreenSide();
    return int(side / divisor);
}

} // namespace QZWidgets
