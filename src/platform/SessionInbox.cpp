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

/// Wakes the worker once the inbox's lock is released: woken while the poster still held it, the
/// worker would only block on the lock in takeAll, and handing it over would cost the posting
/// thread (often a host's UI thread) a second system call. Declared before the lock, so that its
/// destructor runs after the lock's.
class SessionInbox::DeferredWake {
  public:
    explicit DeferredWake(SessionInbox& inbox) noexcept : inbox_(inbox) {}
    DeferredWake(const DeferredWake&) = delete;
    DeferredWake& operator=(const DeferredWake&) = delete;

    ~DeferredWake() {
        if (waker_ != nullptr) {
            waker_->wake();
            // From here on close() may let the waker go.
            inbox_.wakesUnderWay_.fetch_sub(1, std::memory_order_release);
        } else if (notify_) {
            inbox_.workArrived_.notify_one();
        }
    }

    /// With the lock held: the worker is to be woken after it is released.
    void arm() noexcept {
        if (inbox_.closed_) {
            return;
        }
        inbox_.asleep_ = false;
        if (inbox_.waker_ != nullptr && inbox_.wakeThroughWaker_) {
            waker_ = inbox_.waker_;
            inbox_.wakesUnderWay_.fetch_add(1, std::memory_order_relaxed);
        } else {
            notify_ = true;
        }
    }

  private:
    SessionInbox& inbox_;
    SessionWaker* waker_ = nullptr;
    bool notify_ = false;
};

// Work that is refused is dropped after the lock is released (declared before it): dropping
// runs the handler's destructors, which may post again.
bool SessionInbox::postStart(MutableUrlRequest request, DataTaskCompletionHandler handler) {
    const SessionClock::time_point resumed = SessionClock::now();
    SessionWork work{TaskStart{std::move(request), std::move(handler), nullptr, resumed}};
    DeferredWake wake(*this);
    std::lock_guard lock(mutex_);
    auto& start = std::get<TaskStart>(work);
    start.configuration = configuration_;
    start.deadline = deadlineFrom(resumed, start.configuration->requestDeadline);
    return postLocked(work, wake);
}

bool SessionInbox::postFinish(DataTaskCompletionHandler handler, DataTaskOutcome outcome,
                              std::uint64_t hostRequest) {
    SessionWork work{TaskFinish{std::move(handler), std::move(outcome), hostRequest}};
    DeferredWake wake(*this);
    std::lock_guard lock(mutex_);
    return postLocked(work, wake);
}

bool SessionInbox::postCall(SessionCall call) {
    SessionWork work{call};
    DeferredWake wake(*this);
    std::lock_guard lock(mutex_);
    return postLocked(work, wake);
}

bool SessionInbox::postLocked(SessionWork& work, DeferredWake& wake) {
    if (closed_) {
        return false;
    }
    work_.push_back(std::move(work));
    // A wakeup costs a system call on both sides and a turn of the worker's loop. It is needed
    // only when the worker is waiting, or about to (see mayWait), and only once until it wakes:
    // work it posts itself, and work posted while it is awake, it finds before it waits again.
    if (asleep_ && std::this_thread::get_id() != worker_) {
        wake.arm();
    }
    return true;
}

void SessionInbox::requestStop() {
    DeferredWake wake(*this);
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
    wake.arm();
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
    asleep_ = false;
    work_.swap(batch);
    return stopRequested_;
}

bool SessionInbox::mayWait(bool throughWaker) {
    std::lock_guard lock(mutex_);
    asleep_ = work_.empty() && !stopRequested_;
    wakeThroughWaker_ = throughWaker;
    return asleep_;
}

std::vector<SessionWork> SessionInbox::close() {
    std::vector<SessionWork> left;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        waker_ = nullptr;
        left = std::exchange(work_, {});
    }
    // A poster may still be inside the waker it took before the inbox closed; the waker (the
    // backend) must outlive that call. Only posts that armed before closing count, so this ends.
    while (wakesUnderWay_.load(std::memory_order_acquire) != 0) {
        std::this_thread::yield();
    }
    return left;
}

}  // namespace zolsolutions::platform
