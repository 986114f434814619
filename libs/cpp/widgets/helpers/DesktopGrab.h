#pragma once

#include <QPixmap>

namespace QZWidgets {

// The one seam through which the widgets take pictures of the screen: the
// real grab of the primary screen, or a picture put in its place (tests,
// demonstrations), which every grab then returns.
class DesktopGrabber
{
public:
    static QPixmap grab();
    // A null picture brings the real grab back.
    static void setInjectedPicture(const QPixmap& picture);
};

// A picture of the primary screen, its size scaled by the screen scale
// factor (or the injected picture); empty where the platform cannot grab.
QPixmap grabDesktop();

} // namespace QZWidgets
