#pragma once
// The one thread of a session. It owns the libcurl multi handle and every transfer, starts queued
// tasks, and calls every completion handler. Other threads reach it only through the inbox.

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>

#include "platform/CurlHandles.hpp"
#include "platform/CurlTransfer.hpp"
#include "platform/CurlTransferPool.hpp"
#include "platform/SessionInbox.hpp"
#include "platform/TransferLimits.hpp"
#include "platform/TransferSettings.hpp"
#include "platform/TrustStore.hpp"

namespace zolsolutions::platform {

class SessionWorker {
  public:
    /// Starts the thread. Throws std::runtime_error when libcurl gives no multi handle.
    /// `trustLocations` are searched for the system's trust store when a request first needs it.
    SessionWorker(std::shared_ptr<SessionInbox> inbox, TransferLimits limits,
                  TrustStoreLocations trustLocations);

    /// Stops the thread and joins it. Transfers in flight are aborted, and queued or pending
    /// completions are dropped without being called: this runs at process exit, during static
    /// destruction, when host code must no longer run. Connections are dropped without waiting
    /// for the peers, so this usually takes milliseconds; nothing bounds it, though, when curl
    /// still waits for a name lookup of the system's resolver, which runs to its own time-out.
    ~SessionWorker();

    SessionWorker(const SessionWorker&) = delete;
    SessionWorker& operator=(const SessionWorker&) = delete;

    /// True on the worker thread, where completion handlers and interceptors run.
    bool isWorkerThread() const noexcept { return std::this_thread::get_id() == thread_.get_id(); }

    /// How many turns the worker's loop has taken: one when it starts, then one each time it
    /// wakes. It stays put while the session is idle, which is what the tests look at.
    std::uint64_t turnsTaken() const noexcept { return turns_.load(std::memory_order_relaxed); }

  private:
    void run() noexcept;
    void handle(TaskStart start);
    void startTransfer(TaskStart start);
    void finishTransfers();
    void abortAll() noexcept;
    const TrustStore* systemTrust();
    /// The settings of `configuration`, worked out anew only when it differs from the last one.
    std::shared_ptr<const TransferSettings> settingsFor(
        const std::shared_ptr<const SessionConfiguration>& configuration);

    struct Running {
        Running(std::unique_ptr<CurlTransfer>&& transfer, DataTaskCompletionHandler&& handler)
            : transfer(std::move(transfer)), handler(std::move(handler)) {}
        std::unique_ptr<CurlTransfer> transfer;
        DataTaskCompletionHandler handler;
    };

    std::shared_ptr<SessionInbox> inbox_;
    const TransferLimits limits_;
    const TrustStoreLocations trustLocations_;
    // Found once and kept; a search that found nothing is repeated by the next request, so that
    // authorities installed meanwhile are taken up.
    std::optional<TrustStore> systemTrust_;
    std::shared_ptr<const TransferSettings> settings_;
    CurlTransferPool pool_;
    CurlMultiHandle multi_;
    std::unordered_map<CURL*, Running> running_;
    std::atomic<std::uint64_t> turns_{0};
    std::thread thread_;  // last: starts once everything above is in place
};

}  // namespace zolsolutions::platform
