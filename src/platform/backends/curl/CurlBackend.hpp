#pragma once
// The libcurl backend: one multi handle, owned by the session's worker thread, carries every
// request that no host transport takes. Other threads reach it only through the session's inbox,
// which wakes curl's poll with curl_multi_wakeup.

#include <curl/curl.h>

#include <list>
#include <memory>
#include <optional>

#include "platform/NetworkBackend.hpp"
#include "platform/backends/curl/CurlGlobalInitializer.hpp"
#include "platform/backends/curl/CurlHandles.hpp"
#include "platform/backends/curl/CurlTransfer.hpp"
#include "platform/backends/curl/CurlTransferPool.hpp"
#include "platform/backends/curl/TransferLimits.hpp"
#include "platform/backends/curl/TransferSettings.hpp"
#include "platform/backends/curl/TrustStore.hpp"

namespace zolsolutions::platform {

class CurlBackend final : public NetworkBackend, private SessionWaker {
  public:
    /// Throws std::runtime_error when libcurl cannot initialise or gives no multi handle.
    /// `trustLocations` are searched for the system's trust store when a request first needs it.
    CurlBackend(TransferLimits limits, TrustStoreLocations trustLocations);
    ~CurlBackend() override;

    CurlBackend(const CurlBackend&) = delete;
    CurlBackend& operator=(const CurlBackend&) = delete;

    void attach(std::shared_ptr<SessionInbox> inbox) override;
    void start(TaskStart start) override;
    void perform() override;
    /// curl_multi_poll while transfers run, which curl shortens to its own next timer. With
    /// none in flight curl has nothing to watch, and the worker sleeps in the inbox until woken
    /// or `until`: a post then wakes it through the inbox's condition variable, where
    /// curl_multi_wakeup would cost the posting thread (often a host's UI thread) a write to a
    /// socket, and the worker a poll and a read to drain it.
    void wait(std::optional<SessionClock::time_point> until) override;
    bool waitsOnItsOwn() const noexcept override { return !running_.empty(); }
    void stop() noexcept override;

  private:
    /// A transfer in flight. Its easy handle's private pointer (CURLOPT_PRIVATE) leads back here.
    struct Running {
        Running(std::unique_ptr<CurlTransfer>&& transfer, DataTaskCompletionHandler&& handler)
            : transfer(std::move(transfer)), handler(std::move(handler)) {}
        std::unique_ptr<CurlTransfer> transfer;
        DataTaskCompletionHandler handler;
        std::list<Running>::iterator self;
    };

    void wake() noexcept override;
    void deliver(DataTaskCompletionHandler& handler, DataTaskOutcome outcome) noexcept;
    const TrustStore* systemTrust();
    /// The settings of `configuration`, worked out anew only when it differs from the last one.
    std::shared_ptr<const TransferSettings> settingsFor(
        const std::shared_ptr<const SessionConfiguration>& configuration);

    CurlGlobalInitializer curl_;  // first in, last out: outlives every curl handle below
    const TransferLimits limits_;
    const TrustStoreLocations trustLocations_;
    std::shared_ptr<SessionInbox> inbox_;
    // Found once and kept; a search that found nothing is repeated by the next request, so that
    // authorities installed meanwhile are taken up.
    std::optional<TrustStore> systemTrust_;
    std::shared_ptr<const TransferSettings> settings_;
    CurlTransferPool pool_;
    CurlMultiHandle multi_;
    std::list<Running> running_;
};

}  // namespace zolsolutions::platform
