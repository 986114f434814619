#pragma once

#include <QString>

namespace QZRequest {

class HttpBackend;

// The one place that loads the network (Qt Network and all it pulls in:
// Kerberos, the resolver) from the module built beside the program, so that
// none of it is loaded before the first request.
class HttpModule
{
public:
    // plugins/libBassCleforaNet.so beside the running executable.
    static QString defaultPath();
    // The backend of the module at path, or null with a warning in the
    // library's category. The module stays loaded for the rest of the
    // process.
    static HttpBackend* load(const QString& path);

    // The process's backend: the installed one, else the module's, loaded
    // at the first call. Null when the module cannot be loaded; one warning
    // says why, and later calls fail the same way without trying again.
    static HttpBackend* backend();
    // Used instead of the module (tests, tools); the caller keeps it alive.
    static void install(HttpBackend* backend);
    // Where backend() looks instead of defaultPath(); a new path is tried
    // again.
    static void setModulePath(const QString& path);

    // The failure a request reports when there is no backend.
    static QString unavailableText();
};

} // namespace QZRequest
