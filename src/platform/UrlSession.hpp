#pragma once
// The URL session: makes data tasks and runs them on its own worker thread, through the host's
// transport when one is configured, or else over the network backend the library was built with.

#include <functional>
#include <memory>

#include "platform/DataTask.hpp"
#include "platform/DataTaskCompletion.hpp"
#include "platform/MutableUrlRequest.hpp"
#include "platform/NetworkBackend.hpp"
#include "platform/SessionInbox.hpp"
#include "platform/SessionWorker.hpp"
#include "zolsolutions/platform/UrlSession.hpp"

namespace zolsolutions::platform {

/// Threads: every completion handler and every host transport call runs on the session's one worker
/// thread, never on the thread that resumed the task. All members may be called from any thread.
///
/// Destruction stops and joins the worker: tasks in flight are aborted and their handlers dropped
/// uncalled (see ~SessionWorker). No handler of this session may still be running on another
/// thread's behalf, and the session must not be destroyed from one of its own handlers.
class UrlSession {
  public:
    /// The process-wide shared session, created on first use and destroyed at process exit. It
    /// must not be used from static destructors that run after its own.
    static UrlSession& shared();

    /// `backend`: what carries requests that no host transport takes; null: the build's own
    /// (makeNetworkBackend()).
    explicit UrlSession(SessionConfiguration configuration = {},
                        std::unique_ptr<NetworkBackend> backend = nullptr);
    ~UrlSession() = default;
    UrlSession(const UrlSession&) = delete;
    UrlSession& operator=(const UrlSession&) = delete;

    /// A suspended task for `request`; `completionHandler` is called once after resume().
    std::shared_ptr<DataTask> dataTaskWithRequest(MutableUrlRequest request,
                                                  DataTaskCompletionHandler completionHandler);

    /// The same as dataTaskWithRequest(...)->resume(), for a caller that has no use for the task
    /// afterwards: one allocation and one lock less on every request.
    void startTask(MutableUrlRequest request, DataTaskCompletionHandler completionHandler);

    /// Runs `call` on the worker thread, after the work queued before it. False, and `call` not
    /// run, when the session has stopped (process exit); throws std::bad_alloc only, and then
    /// does not queue it. A call queued when the session stops is dropped unrun.
    bool post(SessionCall call) { return inbox_->postCall(call); }

    /// Tasks resumed from now on use `configuration`; tasks resumed earlier keep theirs.
    void configure(SessionConfiguration configuration);
    /// The same, with the current configuration changed by `change` (see updateSharedSession).
    void update(const std::function<void(SessionConfiguration&)>& change);

    /// Where the session's own failure reports go (a completion handler or a transfer observer
    /// that threw); an empty sink restores standard error. Called on the worker thread.
    void setDiagnosticSink(DiagnosticSink sink);

    /// True on the session's worker thread.
    bool isSessionThread() const noexcept { return worker_.isWorkerThread(); }

    /// Turns of the worker's loop so far (see SessionWorker::turnsTaken): unchanged while idle.
    std::uint64_t workerTurns() const noexcept { return worker_.turnsTaken(); }

  private:
    std::shared_ptr<SessionInbox> inbox_;
    SessionWorker worker_;
};

}  // namespace zolsolutions::platform
