#include "platform/SessionInbox.hpp"

#include <cstdio>
#include <utility>

namespace zolsolutions::platform {

SessionInbox::SessionInbox(SessionConfiguration configuration)
    : configuration_(std::make_shared<const SessionConfiguration>(std::move(configuration))) {}

void SessionInbox::configure(SessionConfiguration configuration) {
    auto replacement = std::make_shared<const SessionConfiguration>(std::move(configuration));
    std::shared_ptr<const SessionConfiguration> previous;
    std::lock_guard lock(mutex_);
    // The previous configuration may hold the last reference to host objects (an interceptor's
    // captures): it is released after the lock, by `previous` going out of scope last.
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
    SessionWork work{TaskStart{std::move(request), std::move(handler), nullptr}};
    std::lock_guard lock(mutex_);
    std::get<TaskStart>(work).configuration = configuration_;
    return postLocked(work);
}

bool SessionInbox::postFinish(DataTaskCompletionHandler handler, DataTaskOutcome outcome) {
    SessionWork work{TaskFinish{std::move(handler), std::move(outcome)}};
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
    if (multi_ != nullptr && std::this_thread::get_id() != worker_) {
        curl_multi_wakeup(multi_);
    }
    return true;
}

void SessionInbox::requestStop() {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
    if (multi_ != nullptr) {
        curl_multi_wakeup(multi_);
    }
}

void SessionInbox::attach(CURLM* multi) {
    std::lock_guard lock(mutex_);
    multi_ = multi;
    worker_ = std::this_thread::get_id();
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
    multi_ = nullptr;
    return std::exchange(work_, {});
}

}  // namespace zolsolutions::platform
