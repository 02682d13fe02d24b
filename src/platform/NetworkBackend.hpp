#pragma once
// What carries a session's requests when no host transport does: the network backend the library
// was built with (libcurl), or none. The session's contract (tasks, completion exactly once,
// deadlines, the size cap, the observer, wake-ups) lives above it, in the session; a backend only
// moves bytes and keeps the limits of the requests it carries.

#include <memory>
#include <optional>

#include "platform/SessionInbox.hpp"

namespace zolsolutions::platform {

/// Every member is called on the session's worker thread only, and a backend may keep state
/// that only that thread touches. It must not call a completion handler from start() and
/// perform() other than through deliverOutcome, and must have delivered or dropped every handler
/// by the end of stop().
class NetworkBackend {
  public:
    virtual ~NetworkBackend() = default;

    /// First thing on the worker thread: the inbox the backend delivers through and is woken by
    /// (SessionInbox::attach with a waker of the backend's, or none to wait in the inbox).
    virtual void attach(std::shared_ptr<SessionInbox> inbox) = 0;

    /// Starts the request of `start`, which has passed findRequestFault. Its handler is called
    /// exactly once, now or from a later perform(), unless stop() drops it first.
    virtual void start(TaskStart start) = 0;

    /// Moves the requests in flight along and completes the finished ones.
    virtual void perform() = 0;

    /// Sleeps until the inbox is woken, a request in flight needs attention, or `until`
    /// (nullopt: no limit). With nothing in flight there is no periodic wakeup.
    virtual void wait(std::optional<SessionClock::time_point> until) = 0;

    /// Whether the next wait() sleeps in the backend's own wait, so that posts must wake it
    /// through its waker, rather than in the inbox (SessionInbox::waitForWork), whose condition
    /// variable costs a poster less. Asked just before the worker declares it may wait, and
    /// unchanged until that wait, since both run on the worker thread.
    virtual bool waitsOnItsOwn() const noexcept = 0;

    /// The session stops (process exit): requests in flight are aborted and their handlers
    /// dropped uncalled.
    virtual void stop() noexcept = 0;
};

/// The backend this build carries requests with: libcurl where the library was built with it;
/// otherwise one that fails every request at once, saying that no transport is configured.
std::unique_ptr<NetworkBackend> makeNetworkBackend();

}  // namespace zolsolutions::platform
