#pragma once

#include "request/http/HttpBackend.h"

namespace QZRequest {

// The requests on Qt Network's sockets, each read by an HttpReplyReader on
// the thread that made it: no thread of Qt's that reads on after a request
// has ended and that the exit waits for. The network module makes it; tests
// and tools that link Qt Network anyway install it in-process
// (installInProcess).
class NetworkHttpBackend : public HttpBackend
{
public:
    // The one in-process backend, made on the first call and handed to
    // HttpModule, so that no request loads the module.
    static NetworkHttpBackend* installInProcess();

    std::unique_ptr<HttpClient> createClient() override;
};

} // namespace QZRequest
