#pragma once
// Everything other threads hand to a session's worker: tasks to start (with the configuration
// current when they were resumed) and answers of the host transport to deliver. Other threads
// only queue here and wake the worker; only the worker takes work out.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/DataTaskCompletion.hpp"
#include "platform/MutableUrlRequest.hpp"
#include "zolsolutions/platform/UrlSession.hpp"

namespace zolsolutions::platform {

using SessionClock = std::chrono::steady_clock;

struct TaskStart {
    MutableUrlRequest request;
    DataTaskCompletionHandler handler;
    std::shared_ptr<const SessionConfiguration> configuration;
    /// When the session gives up on the request: its configuration's deadline from resume().
    SessionClock::time_point deadline;
};

struct TaskFinish {
    DataTaskCompletionHandler handler;
    DataTaskOutcome outcome;
    /// The host transport's request this answers, 0 for none.
    std::uint64_t hostRequest = 0;
};

/// Code of a layer above to run on the worker: an operation that goes on on the session's thread
/// (a coroutine resumed there). Two plain pointers, so that queueing it allocates nothing.
struct SessionCall {
    void (*run)(void* context) noexcept;
    void* context;
};

using SessionWork = std::variant<TaskStart, TaskFinish, SessionCall>;

/// Where a session's own failure reports go (a completion handler or an observer that threw): one
/// line without a line break. Unset: the line is written to standard error.
using DiagnosticSink = std::function<void(const std::string& line)>;

/// How a worker that waits somewhere else than in the inbox (curl's poll) is woken. Called from
/// any thread with the inbox's lock held; it must not block.
class SessionWaker {
  public:
    virtual void wake() noexcept = 0;

  protected:
    ~SessionWaker() = default;
};

/// Shared by the session, its tasks and host transport replies, which may outlive the session:
/// once closed it refuses work, and it never touches the worker's waker again. The worker waits
/// either in the inbox itself (waitForWork) or in its network backend, woken through a waker; so
/// whichever holder lets go last may destroy it, on any thread, once the worker has stopped.
class SessionInbox {
  public:
    explicit SessionInbox(SessionConfiguration configuration);

    /// Tasks resumed from now on start with `configuration`.
    void configure(SessionConfiguration configuration);
    /// Tasks resumed from now on start with the current configuration as `change` leaves it.
    /// `change` runs under the lock, on a copy: if it throws, nothing changes.
    void update(const std::function<void(SessionConfiguration&)>& change);

    /// Queue work and wake the worker. False (and `handler` dropped uncalled) once closed.
    bool postStart(MutableUrlRequest request, DataTaskCompletionHandler handler);
    bool postFinish(DataTaskCompletionHandler handler, DataTaskOutcome outcome,
                    std::uint64_t hostRequest = 0);
    /// False once closed: `call` is then not run. Throws std::bad_alloc only, and then does not
    /// queue it.
    bool postCall(SessionCall call);

    /// Replaces where failure reports go; an empty sink restores standard error.
    void setDiagnosticSink(DiagnosticSink sink);
    /// Hands `line` to the sink, outside the lock. Never throws: a sink that does is ignored.
    void reportDiagnostic(const std::string& line) const noexcept;

    /// Asks the worker to stop; it aborts what is in flight and calls no more handlers.
    void requestStop();

    // The worker's side.
    /// Called on the worker thread: wakeups of waits in the backend go to `waker` from now on
    /// (null: the worker always waits in waitForWork); it must stay valid until close(). Work the
    /// worker posts itself wakes nothing, since it looks at the queue before it waits (see
    /// mayWait).
    void attach(SessionWaker* waker);
    /// For a worker without a waker of its own: sleeps until work or a stop request is queued, or
    /// until `until` (nullopt: no time limit). No periodic wakeup.
    void waitForWork(std::optional<SessionClock::time_point> until);
    /// Takes all queued work into `batch`, which must be empty: the two trade storage, so that
    /// a worker that clears its batch after each turn queues and takes without allocating.
    /// True when a stop was requested.
    bool takeAll(std::vector<SessionWork>& batch);
    /// False when work or a stop request is queued: the worker then must not wait. True means it
    /// may wait, and from then on other threads' posts wake it (once, until its next takeAll):
    /// through the waker when `throughWaker` (the worker sleeps in its backend's own wait), else
    /// through the inbox's condition variable (it sleeps in waitForWork).
    bool mayWait(bool throughWaker);
    /// Refuses work from now on and forgets the waker. Returns what was still queued, for
    /// the caller to drop outside the lock (dropping runs arbitrary destructors).
    std::vector<SessionWork> close();

  private:
    // With mutex_ held. Takes `work` only when it returns true.
    class DeferredWake;
    bool postLocked(SessionWork& work, DeferredWake& wake);

    mutable std::mutex mutex_;
    std::vector<SessionWork> work_;
    std::shared_ptr<const SessionConfiguration> configuration_;
    std::shared_ptr<const DiagnosticSink> diagnostics_;
    std::condition_variable workArrived_;
    SessionWaker* waker_ = nullptr;  // the worker's; not owned
    std::thread::id worker_;
    bool stopRequested_ = false;
    // The worker is waiting, or about to: the next post from another thread must wake it.
    bool asleep_ = false;
    // Where it waits: in its backend, woken through waker_, or (false) in waitForWork.
    bool wakeThroughWaker_ = true;
    // Wakes that took the waker before the inbox closed and have not returned from it yet.
    std::atomic<int> wakesUnderWay_{0};
    bool closed_ = false;
};

}  // namespace zolsolutions::platform
