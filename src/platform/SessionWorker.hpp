#pragma once
// The one thread of a session. It starts queued tasks (through the host transport, or else the
// network backend), keeps the host requests' deadlines, and calls every completion handler.
// Other threads reach it only through the inbox.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/NetworkBackend.hpp"
#include "platform/SessionInbox.hpp"
#include "platform/backends/host/HostExchange.hpp"

namespace zolsolutions::platform {

class SessionWorker {
  public:
    /// Starts the thread, which carries requests with `backend` when no host transport does.
    SessionWorker(std::shared_ptr<SessionInbox> inbox, std::unique_ptr<NetworkBackend> backend);

    /// Stops the thread and joins it. Requests in flight are aborted (the host transport is told
    /// of those it carries), and queued or pending completions are dropped without being called:
    /// this runs at process exit, during static destruction, when host code must no longer run
    /// but to hear of the cancellations. Over libcurl, connections are dropped without waiting
    /// for the peers, so this usually takes milliseconds; nothing bounds it, though, when curl
    /// still waits for a name lookup of the system's resolver, which runs to its own time-out.
    ~SessionWorker();

    SessionWorker(const SessionWorker&) = delete;
    SessionWorker& operator=(const SessionWorker&) = delete;

    /// True on the worker thread, where completion handlers and host transports run.
    bool isWorkerThread() const noexcept { return std::this_thread::get_id() == thread_.get_id(); }

    /// How many turns the worker's loop has taken: one when it starts, then one each time it
    /// wakes. It stays put while the session is idle, which is what the tests look at.
    std::uint64_t turnsTaken() const noexcept { return turns_.load(std::memory_order_relaxed); }

  private:
    void run() noexcept;
    void handle(TaskStart start);
    void stopAll() noexcept;

    std::shared_ptr<SessionInbox> inbox_;
    std::unique_ptr<NetworkBackend> backend_;
    HostExchange host_;
    std::atomic<std::uint64_t> turns_{0};
    std::thread thread_;  // last: starts once everything above is in place
};

}  // namespace zolsolutions::platform
