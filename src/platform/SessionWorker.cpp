#include "platform/SessionWorker.hpp"

#include <pthread.h>

#include <utility>
#include <variant>
#include <vector>

#include "platform/ObservedCompletion.hpp"
#include "platform/RequestSyntax.hpp"

namespace zolsolutions::platform {

namespace {

// What the thread is called in a debugger, `top -H` and /proc.
constexpr const char* kThreadName = "zol-session";

// A batch keeps its storage from turn to turn, unless a burst made it large.
constexpr std::size_t kKeptBatchCapacity = 64;

void forget(std::vector<SessionWork>& batch) noexcept {
    if (batch.capacity() > kKeptBatchCapacity) {
        std::vector<SessionWork>().swap(batch);
    } else {
        batch.clear();
    }
}

}  // namespace

SessionWorker::SessionWorker(std::shared_ptr<SessionInbox> inbox,
                             std::unique_ptr<NetworkBackend> backend)
    : inbox_(std::move(inbox)), backend_(std::move(backend)), host_(inbox_) {
    thread_ = std::thread([this] { run(); });
}

SessionWorker::~SessionWorker() {
    inbox_->requestStop();
    if (isWorkerThread()) {
        // The process is exiting from inside a completion handler: this thread cannot join
        // itself, and it will never return to its loop. Letting it go is the only way not to
        // abort the exit.
        thread_.detach();
        return;
    }
    thread_.join();
}

void SessionWorker::run() noexcept {
    pthread_setname_np(pthread_self(), kThreadName);
    // From here on only this thread uses the backend; the inbox merely wakes it. What was posted
    // before is taken on the first turn.
    backend_->attach(inbox_);
    std::vector<SessionWork> batch;
    for (;;) {
        turns_.fetch_add(1, std::memory_order_relaxed);
        if (inbox_->takeAll(batch)) {
            forget(batch);
            break;
        }
        try {
            for (SessionWork& work : batch) {
                if (auto* start = std::get_if<TaskStart>(&work)) {
                    handle(std::move(*start));
                } else if (const auto* call = std::get_if<SessionCall>(&work)) {
                    call->run(call->context);
                } else {
                    auto& finish = std::get<TaskFinish>(work);
                    host_.settle(finish.hostRequest);
                    deliverOutcome(finish.handler, std::move(finish.outcome), *inbox_);
                }
            }
            backend_->perform();
            // The clock is read only while a host request waits on its deadline.
            if (host_.nextDeadline()) {
                host_.expire(SessionClock::now());
            }
        } catch (...) {
            // Only running out of memory gets here. The task at hand is lost; the thread, and
            // with it every other task, lives on.
        }
        forget(batch);
        // Completion handlers run above may have posted the next requests without a wakeup; work
        // that other threads post from here on wakes the wait below, even when it was posted
        // before the wait began (curl's wakeup pipe, or the inbox's own check under its lock).
        if (inbox_->mayWait(backend_->waitsOnItsOwn())) {
            backend_->wait(host_.nextDeadline());
        }
    }
    stopAll();
}

void SessionWorker::handle(TaskStart start) {
    if (start.configuration->observer) {
        start.handler =
            observeCompletion(std::move(start.handler), start.configuration->observer,
                              start.request.httpMethod(), start.request.url().text(), inbox_);
    }
    if (auto fault = findRequestFault(start.request)) {
        deliverOutcome(start.handler, DataTaskOutcome::failure(std::move(*fault)), *inbox_);
        return;
    }
    if (start.configuration->hostTransport) {
        host_.carry(std::move(start));
        return;
    }
    backend_->start(std::move(start));
}

void SessionWorker::stopAll() noexcept {
    // Refuse new work first, so nobody wakes a backend that is about to go.
    std::vector<SessionWork> dropped = inbox_->close();
    host_.stop();
    backend_->stop();
}

}  // namespace zolsolutions::platform
