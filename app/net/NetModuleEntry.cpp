// The network module: Qt Network and what it pulls in (Kerberos, the
// resolver), loaded by QZRequest::HttpModule at the first request instead of
// by the dynamic loader before main().

#include "request/http/HttpBackend.h"
#include "request/http/NetworkHttpBackend.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT QZRequest::HttpBackend* BC_HTTP_MODULE_ENTRY()
{
    return new QZRequest::NetworkHttpBackend;
}
