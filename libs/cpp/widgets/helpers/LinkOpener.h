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
};

} // namespace QZWidgets
