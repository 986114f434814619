/*
 * Turns what Qt reports about the system into a display name and a numeric Windows value. On
 * Windows the kernel's major and minor numbers are mapped to an enum value, and that value to a
 * name; elsewhere the name comes from Qt directly and the value is a fixed one. The mapping
 * functions depend on their arguments alone, so they give the same results on every platform.
 */
#include "ZTools/os/OsInfo.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>

QString OsInfo::systemName()
{
#ifdef Q_OS_WIN
    // A kernel version the mapping does not know has the value 0 and shows as "Win (0)".
    return QStringLiteral("Win ") + windowsVersionName(windowsVersion());
#else
    // Read from os-release; Qt falls back to the kernel when that is missing.
    QString name = QSysInfo::prettyProductName().simplified();
    if (name.isEmpty())
        name = (QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()).simplified();
    return name;
#endif
}

int OsInfo::windowsVersion()
{
#ifdef Q_OS_WIN
    const QOperatingSystemVersion system = QOperatingSystemVersion::current();
    return windowsVersionFromKernel(system.majorVersion(), system.minorVersion());
#else
    return Windows10;
#endif
}

int OsInfo::windowsVersionFromKernel(int major, int minor)
{
    if (major >= 10)
        return Windows10;
    if (major == 6) {
        switch (minor) {
        case 0: return WindowsVista;
        case 1: return Windows7;
        case 2: return Windows8;
        case 3: return Windows81;
        default: return UnknownWindows;
        }
    }
    if (major == 5) {
        switch (minor) {
        case 0: return Windows2000;
        case 1: return WindowsXP;
        case 2: return Windows2003;
        default: return UnknownWindows;
        }
    }
    return UnknownWindows;
}

QString OsInfo::windowsVersionCode(int value)
{
    // The digits are not padded, so 0 gives "00_0"; the cast makes a negative value print as its
    // unsigned bit pattern.
    return QStringLiteral("00_") + QString::number(uint(value), 16).toUpper();
}

QString OsInfo::windowsVersionName(int value)
{
    switch (value) {
    case Windows2000: return QStringLiteral("2000");
    case WindowsXP: return QStringLiteral("XP");
    case Windows2003: return QStringLiteral("2003");
    case WindowsVista: return QStringLiteral("Vista");
    case Windows7: return QStringLiteral("7");
    case Windows8: return QStringLiteral("8");
    case Windows81: return QStringLiteral("8.1");
    case Windows10: return QStringLiteral("10");
    default: return QLatin1Char('(') + QString::number(value) + QLatin1Char(')');
    }
}
