#pragma once
// Everything other threads hand to a session's worker: tasks to start (with the configuration
// current when they were resumed) and finished interceptions to deliver. Other threads only queue
// here and wake the worker; only the worker takes work out.

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/DataTaskCompletion.hpp"
#include "platform/MutableUrlRequest.hpp"
#include "zolsolutions/platform/UrlSession.hpp"

namespace zolsolutions::platform {

struct TaskStart {
    MutableUrlRequest request;
    DataTaskCompletionHandler handler;
    std::shared_ptr<const SessionConfiguration> configuration;
};

struct TaskFinish {
    DataTaskCompletionHandler handler;
    DataTaskOutcome outcome;
};

using SessionWork = std::variant<TaskStart, TaskFinish>;

/// Where a session's own failure reports go (a completion handler or an observer that threw): one
/// line without a line break. Unset: the line is written to standard error.
using DiagnosticSink = std::function<void(const std::string& line)>;

/// Shared by the session, its tasks and interceptor replies, which may outlive the session: once
/// closed it refuses work, and it never touches the worker's multi handle again. Nothing waits
/// on it (the worker waits in curl_multi_poll, woken through curl_multi_wakeup), so it may be
/// destroyed by whichever holder lets go last, on any thread.
class SessionInbox {
  public:
    explicit SessionInbox(SessionConfiguration configuration);

    /// Tasks resumed from now on start with `configuration`.
    void configure(SessionConfiguration configuration);

    /// Queue work and wake the worker. False (and `handler` dropped uncalled) once closed.
    bool postStart(MutableUrlRequest request, DataTaskCompletionHandler handler);
    bool postFinish(DataTaskCompletionHandler handler, DataTaskOutcome outcome);

    /// Replaces where failure reports go; an empty sink restores standard error.
    void setDiagnosticSink(DiagnosticSink sink);
    /// Hands `line` to the sink, outside the lock. Never throws: a sink that does is ignored.
    void reportDiagnostic(const std::string& line) const noexcept;

    /// Asks the worker to stop; it aborts what is in flight and calls no more handlers.
    void requestStop();

    // The worker's side.
    /// Called on the worker thread: wakeups go to `multi` from now on; it must stay valid until
    /// close(). Work the worker posts itself wakes nothing, since it looks at the queue before it
    /// waits (see hasWork).
    void attach(CURLM* multi);
    /// Takes all queued work into `batch`, which must be empty: the two trade storage, so that
    /// a worker that clears its batch after each turn queues and takes without allocating.
    /// True when a stop was requested.
    bool takeAll(std::vector<SessionWork>& batch);
    /// True when work or a stop request is queued; the worker then must not wait.
    bool hasWork();
    /// Refuses work from now on and forgets the multi handle. Returns what was still queued, for
    /// the caller to drop outside the lock (dropping runs arbitrary destructors).
    std::vector<SessionWork> close();

  private:
    // With mutex_ held. Takes `work` only when it returns true.
    bool postLocked(SessionWork& work);

    mutable std::mutex mutex_;
    std::vector<SessionWork> work_;
    std::shared_ptr<const SessionConfiguration> configuration_;
    std::shared_ptr<const DiagnosticSink> diagnostics_;
    CURLM* multi_ = nullptr;  // the worker's; not owned
    std::thread::id worker_;
    bool stopRequested_ = false;
    bool closed_ = false;
};

}  // namespace zolsolutions::platform
