#pragma once

#include <QString>

namespace QZWidgets {

// The one place that asks which Windows runs. Versions are counted the way
// the platform's version enumeration counts them: 0x20 Windows 2000, 0x30
// XP, 0x40 Server 2003, 0x80 Vista, 0x90 7, 0xA0 8, 0xB0 8.1, 0xC0 10.
class WindowsVersion
{
public:
    enum Value {
        Unknown = 0,
        Windows2000 = 0x20,
        WindowsXP = 0x30,
        Windows2003 = 0x40,
        WindowsVista = 0x80,
        Windows7 = 0x90,
        Windows8 = 0xA0,
        Windows81 = 0xB0,
        Windows10 = 0xC0,
    };

    // This machine's value.
    static int current();

    // The value for a Windows kernel version (6.1 is Windows 7); Unknown for
    // numbers no Windows has used. Later systems count as Windows 10, as the
    // platform reports them.
    static int fromKernelVersion(int major, int minor);

    // "00_" and the value in upper-case hexadecimal: 0x90 gives "00_90".
    static QString code(int value);
};

} // namespace QZWidgets
