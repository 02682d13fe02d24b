#include "platform/backends/curl/TransferSettings.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace zolsolutions::platform {

namespace {

long clampedToLong(std::chrono::milliseconds::rep value) {
    return static_cast<long>(
        std::clamp<std::chrono::milliseconds::rep>(value, 0, std::numeric_limits<long>::max()));
}

}  // namespace

TransferSettings::TransferSettings(std::shared_ptr<const SessionConfiguration> configuration,
                                   const TransferLimits& limits)
    : configuration_(std::move(configuration)),
      connectTimeoutSeconds_(static_cast<long>(limits.connectTimeout.count())),
      stallSeconds_(static_cast<long>(limits.stallTimeout.count())),
      // A server that trickles bytes never stalls; the deadline ends it all the same. Zero would
      // mean "no limit" to curl, so the shortest deadline is one millisecond.
      deadlineMilliseconds_(std::max(clampedToLong(configuration_->requestDeadline.count()), 1L)),
      proxy_(ProxyEnvironment::read()) {
    for (const std::string& rule : configuration_->connectTo) {
        connectTo_.append(rule.c_str());
    }
}

}  // namespace zolsolutions::platform
