#pragma once

#include "LocalHttpServer.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace BcTest {

// Where the update check asks a service for the newest build.
inline const QString kBuildInfoPath = "/apps/buildsinfo/bassclefora_win";

// A service's answer: the newest build, its date and the systems it is for.
inline QString buildInfo(const QDate& date, const QString& build = "1.9.0")
{
    return QString("build:%1;date:%2;windows:all").arg(build, date.toString("yyyy-MM-dd"));
}

// A service of its own below /`name` that answers the update check with
// `body`; returns the service's base address.
inline QString serveBuildInfo(LocalHttpServer& server, const QString& name, const QByteArray& body, int status = 200)
{
    server.setBody("/" + name + kBuildInfoPath, body, status);
    return server.baseUrl() + "/" + name;
}

} // namespace BcTest
