#include "widgets/helpers/CommonStyle.h"

#include "widgets/app/App.h"

namespace QZWidgets {

QString CommonStyle::styleSheet() const
{
    return QString();
}

int CommonStyle::screenRelativeSize(float divisor)
{
    const App* app = App::instance();
    const int side = app ? app->shorterScreenSide() : 0;
    return int(side / divisor);
}

} // namespace QZWidgets
