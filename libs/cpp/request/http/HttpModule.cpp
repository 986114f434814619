/*
 * Keeps the one network backend that the whole process shares and loads its module on demand.
 * backend(), install() and setModulePath() work on a single State under its mutex, so they may be
 * called from different threads. A path set before the first backend() call is used for that load.
 */
#include "request/http/HttpModule.h"

#include "ZTools/os/ProgramModule.h"
#include "request/Logging.h"
#include "request/http/HttpBackend.h"

#include <QMutex>
#include <QMutexLocker>

namespace QZRequest {

namespace {

struct State
{
    QMutex mutex;
    HttpBackend* backend = nullptr;
    QString modulePath;
    bool tried = false;
};

State& state()
{
    static State shared;
    return shared;
}

} // namespace

QString HttpModule::defaultPath()
{
    return ZTools::ProgramModule::besideProgram(QStringLiteral("libBassCleforaNet.so"));
}

HttpBackend* HttpModule::load(const QString& path)
{
    // QT_STRINGIFY expands the macro first, so the symbol looked up is "bc_http_backend_create_2".
    return ZTools::ProgramModule::load<HttpBackend>(path, QT_STRINGIFY(BC_HTTP_MODULE_ENTRY), lcRequest(), "network");
}

HttpBackend* HttpModule::backend()
{
    State& shared = state();
    QMutexLocker locker(&shared.mutex);
    if (!shared.backend && !shared.tried) {
        // Remembers the attempt, not its success, so a null result is not retried. The lock is
        // held through the load, so two first requests cannot both start one.
        shared.tried = true;
        shared.backend = load(shared.modulePath.isEmpty() ? defaultPath() : shared.modulePath);
    }
    return shared.backend;
}

void HttpModule::install(HttpBackend* backend)
{
    State& shared = state();
    QMutexLocker locker(&shared.mutex);
    shared.backend = backend;
}

void HttpModule::setModulePath(const QString& path)
{
    State& shared = state();
    QMutexLocker locker(&shared.mutex);
    shared.modulePath = path;
    // Also drops a backend given to install(); the pointer is forgotten, not deleted.
    shared.backend = nullptr;
    shared.tried = false;
}

QString HttpModule::unavailableText()
{
    return QStringLiteral("the network is not available: its module could not be loaded");
}

} // namespace QZRequest
