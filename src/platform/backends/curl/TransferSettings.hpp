#pragma once
// What every transfer under one session configuration is set up with, worked out once, when the
// first of them starts, instead of for each request: the connect-to list that curl reads, the
// time limits, and the proxy that the environment names. Shared by the transfers that use it, so
// it outlives a change of configuration until the last of them has finished.

#include <curl/curl.h>

#include <memory>

#include "platform/backends/curl/CurlHandles.hpp"
#include "platform/backends/curl/ProxyEnvironment.hpp"
#include "platform/backends/curl/TransferLimits.hpp"
#include "zolsolutions/platform/UrlSession.hpp"

namespace zolsolutions::platform {

class TransferSettings {
  public:
    /// Reads the proxy environment. Throws std::bad_alloc when curl cannot copy a connect-to rule.
    TransferSettings(std::shared_ptr<const SessionConfiguration> configuration,
                     const TransferLimits& limits);

    TransferSettings(const TransferSettings&) = delete;
    TransferSettings& operator=(const TransferSettings&) = delete;

    /// True when these settings were worked out from `configuration` (the same object).
    bool belongsTo(const SessionConfiguration* configuration) const noexcept {
        return configuration_.get() == configuration;
    }

    const SessionConfiguration& configuration() const noexcept { return *configuration_; }
    /// Null when there are no rules, which is what curl expects for "none".
    curl_slist* connectTo() const noexcept { return connectTo_.get(); }
    long connectTimeoutSeconds() const noexcept { return connectTimeoutSeconds_; }
    long stallSeconds() const noexcept { return stallSeconds_; }
    /// The configuration's deadline in curl's terms: at least 1 (0 would mean "no limit").
    long deadlineMilliseconds() const noexcept { return deadlineMilliseconds_; }
    const ProxyEnvironment& proxy() const noexcept { return proxy_; }

  private:
    std::shared_ptr<const SessionConfiguration> configuration_;
    CurlStringList connectTo_;
    long connectTimeoutSeconds_;
    long stallSeconds_;
    long deadlineMilliseconds_;
    ProxyEnvironment proxy_;
};

}  // namespace zolsolutions::platform
