#pragma once

#include <QString>

namespace QZWidgets {

// Hands a link to the desktop (browser, mail or store program) after
// tolerant parsing. An empty link, or one without a scheme (a path whose
// host is not configured), opens nothing. Whether the desktop could open it
// is not reported.
class LinkOpener
{
public:
    static bool isOpenable(const QString& link);
    static void open(const QString& link);

    // Web, mail and local-file links only: any other scheme (a program
    // handler, a custom protocol) or text without one is refused, never
    // handed to the desktop. True when the link was handed on.
    static bool isWebOrFileLink(const QString& link);
    static bool openWebOrFileLink(const QString& link);
};

} // namespace QZWidgets
