#pragma once

#include <QString>

// Which operating system runs, for texts the user sends (contact mail) and
// for the update service's system codes. The update service counts Windows
// versions the way the platform's version enumeration does: 0x20 Windows
// 2000, 0x30 XP, 0x40 Server 2003, 0x80 Vista, 0x90 7, 0xA0 8, 0xB0 8.1,
// 0xC0 10.
class OsInfo
{
public:
    enum WindowsVersion {
        UnknownWindows = 0,
        Windows2000 = 0x20,
        WindowsXP = 0x30,
        Windows2003 = 0x40,
        WindowsVista = 0x80,
        Windows7 = 0x90,
        Windows8 = 0xA0,
        Windows81 = 0xB0,
        Windows10 = 0xC0,
    };

    // The system as a support request names it: "Win " and the version name
    // on Windows ("Win 10"); elsewhere the name and version the system gives
    // of itself ("Debian GNU/Linux 12 (bookworm)"), or the kernel's type and
    // version when it gives none.
    static QString systemName();

    // This machine's Windows value. Other systems have no Windows version;
    // they take the newest one known, so the update service's "oldest
    // Windows" rule never shuts them out.
    static int windowsVersion();

    // The value for a Windows kernel version (6.1 is Windows 7); unknown for
    // numbers no Windows has used. Later systems count as Windows 10, as the
    // platform reports them.
    static int windowsVersionFromKernel(int major, int minor);

    // "00_" and the value in upper-case hexadecimal: 0x90 gives "00_90".
    static QString windowsVersionCode(int value);

    // "2000", "XP", "2003", "Vista", "7", "8", "8.1", "10"; any other value
    // in parentheses as a decimal number: "(5)".
    static QString windowsVersionName(int value);
};
