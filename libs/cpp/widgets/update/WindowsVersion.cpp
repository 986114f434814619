/*
 * Turns a Windows kernel version into one number and that number into a text code. current() sends
 * the running system's version through fromKernelVersion(), so a live system and given numbers
 * share one table. code() only formats a value and does not check that it is a known one.
 */
#include "widgets/update/WindowsVersion.h"

#include <QOperatingSystemVersion>

namespace QZWidgets {

int WindowsVersion::current()
{
#ifdef Q_OS_WIN
    const QOperatingSystemVersion system = QOperatingSystemVersion::current();
    return fromKernelVersion(system.majorVersion(), system.minorVersion());
#else
    // Builds for other systems run the Windows program's update rules as a
    // current Windows would.
    return Windows10;
#endif
}

int WindowsVersion::fromKernelVersion(int major, int minor)
{
    // The minor number plays no part here, so 10.0 and 11.3 both give 0xC0.
    if (major >= 10)
        return Windows10;
    if (major == 6) {
        switch (minor) {
        case 0: return WindowsVista;
        case 1: return Windows7;
        case 2: return Windows8;
        case 3: return Windows81;
        default: return Unknown;
        }
    }
    if (major == 5) {
        switch (minor) {
        case 0: return Windows2000;
        case 1: return WindowsXP;
        case 2: return Windows2003;
        default: return Unknown;
        }
    }
    return Unknown;
}

QString WindowsVersion::code(int value)
{
    // The digits are not padded, so Unknown gives "00_0".
    return QStringLiteral("00_") + QString::number(uint(value), 16).toUpper();
}

} // namespace QZWidgets
