#include "platform/SessionInbox.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace zolsolutions::platform {

namespace {

// A deadline of hours::max() from now must not overflow into the past.
SessionClock::time_point deadlineFrom(SessionClock::time_point start,
                                      std::chrono::milliseconds allowed) {
    const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(
        SessionClock::time_point::max() - start);
    return allowed >= room ? SessionClock::time_point::max()
                           : start + std::max(allowed, std::chrono::milliseconds(0));
}

}  // namespace

SessionInbox::SessionInbox(SessionConfiguration configuration)
    : configuration_(std::make_shared<const SessionConfiguration>(std::move(configuration))) {}

void SessionInbox::configure(SessionConfiguration configuration) {
    auto replacement = std::make_shared<const SessionConfiguration>(std::move(configuration));
    std::shared_ptr<const SessionConfiguration> previous;
    std::lock_guard lock(mutex_);
    // The previous configuration may hold the last reference to host objects (a host
    // transport's captures): it is released after the lock, by `previous` going out of scope last.
    previous = std::exchange(configuration_, std::move(replacement));
}

void SessionInbox::update(const std::function<void(SessionConfiguration&)>& change) {
    std::shared_ptr<const SessionConfiguration> previous;
    std::lock_guard lock(mutex_);
    auto replacement = std::make_shared<SessionConfiguration>(*configuration_);
    change(*replacement);
    previous = std::exchange(configuration_, std::move(replacement));
}

void SessionInbox::setDiagnosticSink(DiagnosticSink sink) {
    auto replacement = sink ? std::make_shared<const DiagnosticSink>(std::move(sink)) : nullptr;
    std::shared_ptr<const DiagnosticSink> previous;
    std::lock_guard lock(mutex_);
    previous = std::exchange(diagnostics_, std::move(replacement));
}

void SessionInbox::reportDiagnostic(const std::string& line) const noexcept {
    std::shared_ptr<const DiagnosticSink> sink;
    {
        std::lock_guard lock(mutex_);
        sink = diagnostics_;
    }
    if (sink) {
        try {
            (*sink)(line);
        } catch (...) {
            // A report that cannot be made is dropped; the session thread goes on.
        }
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Work that is refused is dropped after the lock is released (declared before it): dropping
// runs the handler's destructors, which may post again.
bool SessionInbox::postStart(MutableUrlRequest request, DataTaskCompletionHandler handler) {
    const SessionClock::time_point resumed = SessionClock::now();
    SessionWork work{TaskStart{std::move(request), std::move(handler), nullptr, resumed}};
    std::lock_guard lock(mutex_);
    auto& start = std::get<TaskStart>(work);
    start.configuration = configuration_;
    start.deadline = deadlineFrom(resumed, start.configuration->requestDeadline);
    return postLocked(work);
}

bool SessionInbox::postFinish(DataTaskCompletionHandler handler, DataTaskOutcome outcome,
                              std::uint64_t hostRequest) {
    SessionWork work{TaskFinish{std::move(handler), std::move(outcome), hostRequest}};
    std::lock_guard lock(mutex_);
    return postLocked(work);
}

bool SessionInbox::postLocked(SessionWork& work) {
    if (closed_) {
        return false;
    }
    work_.push_back(std::move(work));
    // A wakeup costs the worker a system call and a turn of its loop; it only needs one when
    // it may be waiting, that is when someone else posts.
    if (std::this_thread::get_id() != worker_) {
        wakeLocked();
    }
    return true;
}

void SessionInbox::requestStop() {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
    wakeLocked();
}

void SessionInbox::wakeLocked() noexcept {
    if (closed_) {
        return;
    }
    if (waker_ != nullptr) {
        waker_->wake();
    } else {
        workArrived_.notify_one();
    }
}

void SessionInbox::attach(SessionWaker* waker) {
    std::lock_guard lock(mutex_);
    waker_ = waker;
    worker_ = std::this_thread::get_id();
}

void SessionInbox::waitForWork(std::optional<SessionClock::time_point> until) {
    std::unique_lock lock(mutex_);
    const auto ready = [&] { return !work_.empty() || stopRequested_; };
    if (until) {
        workArrived_.wait_until(lock, *until, ready);
    } else {
        workArrived_.wait(lock, ready);
    }
}

bool SessionInbox::takeAll(std::vector<SessionWork>& batch) {
    std::lock_guard lock(mutex_);
    work_.swap(batch);
    return stopRequested_;
}

bool SessionInbox::hasWork() {
    std::lock_guard lock(mutex_);
    return !work_.empty() || stopRequested_;
}

std::vector<SessionWork> SessionInbox::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    waker_ = nullptr;
    return std::exchange(work_, {});
}

}  // namespace zolsolutions::platform
