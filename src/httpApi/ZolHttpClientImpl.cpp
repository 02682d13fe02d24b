#include "httpApi/ZolHttpClientImpl.hpp"

#include <utility>

namespace zolsolutions {

ZolHttpClientImpl::ZolHttpClientImpl(std::shared_ptr<ZolPlatformHttpClient> platformClient)
    : platformClient_(std::move(platformClient)) {}

// The platform client's own operation, not one wrapped in another: a task starts only when it
// is awaited, and the caller awaits it while `endpoint` and this client are alive.
runtime::Task<ZolHttpResponse> ZolHttpClientImpl::request(const ZolRudderStackEndpoint& endpoint) {
    return platformClient_->request(endpoint);
}

}  // namespace zolsolutions
