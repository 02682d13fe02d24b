/*
 * Every request that reaches this backend fails at once with kNoTransportDescription. attach must
 * run before start or wait, because both use the inbox it stores.
 */
#include "platform/backends/none/NoNetworkBackend.hpp"

#include <utility>

namespace zolsolutions::platform {

const char* const NoNetworkBackend::kNoTransportDescription =
    "No transport is configured: this build of the library has no network backend, so the "
    "host's HTTP stack must carry its requests. Install a host transport with "
    "zolsolutions::platform::updateSharedSession (SessionConfiguration::hostTransport) or, from "
    "C, ZolSolutions_setHostTransport";

std::unique_ptr<NetworkBackend> makeNetworkBackend() {
    return std::make_unique<NoNetworkBackend>();
}

void NoNetworkBackend::attach(std::shared_ptr<SessionInbox> inbox) {
    inbox_ = std::move(inbox);
    inbox_->attach(nullptr);
}

void NoNetworkBackend::start(TaskStart start) {
    // The failure is handed to deliverOutcome together with the inbox rather than passed to the
    // handler directly, and nothing else about the request is looked at.
    deliverOutcome(start.handler, DataTaskOutcome::failure(kNoTransportDescription), *inbox_);
}

// With no transfers to drive, waiting is left entirely to the inbox until `until` or new work.
void NoNetworkBackend::wait(std::optional<SessionClock::time_point> until) {
    inbox_->waitForWork(until);
}

}  // namespace zolsolutions::platform
