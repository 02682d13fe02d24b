#include "platform/SessionWorker.hpp"

#include <pthread.h>

#include <exception>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/InterceptedExchange.hpp"
#include "platform/ObservedCompletion.hpp"
#include "platform/RequestSyntax.hpp"

namespace zolsolutions::platform {

namespace {

// Longer than any wait of curl's own: with nothing in flight curl has no timer, so the worker
// sleeps until work is posted (a wakeup); with transfers running, curl shortens every wait to its
// next timer (time-outs, the stall check, a connection's next step). A periodic wakeup while idle
// would cost a phone's battery for nothing.
constexpr int kUntilWokenMilliseconds = std::numeric_limits<int>::max();

// Enough for the requests a session usually has in flight at once; a burst beyond it sets up
// fresh handles, which are freed again as they finish.
constexpr std::size_t kKeptTransfers = 4;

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

std::string describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& thrown) {
        return thrown.what();
    } catch (...) {
        return "The request could not be started";
    }
}

}  // namespace

SessionWorker::SessionWorker(std::shared_ptr<SessionInbox> inbox, TransferLimits limits,
                             TrustStoreLocations trustLocations)
    : inbox_(std::move(inbox)),
      limits_(limits),
      trustLocations_(std::move(trustLocations)),
      pool_(kKeptTransfers),
      multi_(curl_multi_init()) {
    if (!multi_) {
        throw std::runtime_error("libcurl gave no multi handle");
    }
    // Like a platform session, a few connections per host at most; more only queue at the server.
    curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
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
    // From here on only this thread uses the multi handle; the inbox merely wakes it. What was
    // posted before is taken on the first turn.
    inbox_->attach(multi_.get());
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
                } else {
                    auto& finish = std::get<TaskFinish>(work);
                    deliverOutcome(finish.handler, std::move(finish.outcome), *inbox_);
                }
            }
            int stillRunning = 0;
            curl_multi_perform(multi_.get(), &stillRunning);
            finishTransfers();
        } catch (...) {
            // Only running out of memory gets here. The task at hand is lost; the thread, and
            // with it every other task, lives on.
        }
        forget(batch);
        // Completion handlers run above may have posted the next requests without a wakeup. Work
        // that other threads post from here on is not lost: their wakeup is a byte in curl's
        // wakeup pipe, which ends the wait below even when it was written before the wait began.
        if (!inbox_->hasWork()) {
            curl_multi_poll(multi_.get(), nullptr, 0, kUntilWokenMilliseconds, nullptr);
        }
    }
    abortAll();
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
    if (start.configuration->interceptor) {
        interceptRequest(start.configuration->interceptor, start.request, std::move(start.handler),
                         inbox_);
        return;
    }
    startTransfer(std::move(start));
}

const TrustStore* SessionWorker::systemTrust() {
    if (!systemTrust_) {
        systemTrust_ = findTrustStore(trustLocations_);
    }
    return systemTrust_ ? &*systemTrust_ : nullptr;
}

std::shared_ptr<const TransferSettings> SessionWorker::settingsFor(
    const std::shared_ptr<const SessionConfiguration>& configuration) {
    if (!settings_ || !settings_->belongsTo(configuration.get())) {
        settings_ = std::make_shared<const TransferSettings>(configuration, limits_);
        pool_.forgetSettings();
    }
    return settings_;
}

void SessionWorker::startTransfer(TaskStart start) {
    try {
        const TrustStore* trust = nullptr;
        if (start.configuration->caFile.empty()) {
            trust = systemTrust();
            // Without any authority curl would only fail later with a vaguer complaint; an
            // unverified connection is never an option.
            if (trust == nullptr && isHttpsUrl(start.request.url().text())) {
                deliverOutcome(start.handler,
                               DataTaskOutcome::failure(describeMissingTrustStore(trustLocations_)),
                               *inbox_);
                return;
            }
        }
        std::unique_ptr<CurlTransfer> transfer = pool_.take();
        try {
            transfer->prepare(std::move(start.request), settingsFor(start.configuration), trust);
        } catch (...) {
            pool_.giveBack(std::move(transfer));
            throw;
        }
        CURL* easy = transfer->easy();
        // Nothing moves unless the entry is made: out of memory, the handler is still here for
        // the failure below, and the transfer goes back.
        auto slot = running_.end();
        try {
            slot = running_.try_emplace(easy, std::move(transfer), std::move(start.handler)).first;
        } catch (...) {
            pool_.giveBack(std::move(transfer));
            throw;
        }
        const CURLMcode added = curl_multi_add_handle(multi_.get(), easy);
        if (added != CURLM_OK) {
            Running refused = std::move(slot->second);
            running_.erase(slot);
            pool_.giveBack(std::move(refused.transfer));
            deliverOutcome(refused.handler,
                           DataTaskOutcome::failure(std::string("The request could not start: ") +
                                                    curl_multi_strerror(added)),
                           *inbox_);
        }
    } catch (...) {
        // Setting up the transfer failed before the handler moved on.
        deliverOutcome(start.handler, DataTaskOutcome::failure(describe(std::current_exception())),
                       *inbox_);
    }
}

void SessionWorker::finishTransfers() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The message dies with the handle's removal: read it first.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_.get(), easy);
        auto found = running_.find(easy);
        if (found == running_.end()) {
            continue;
        }
        Running finished = std::move(found->second);
        running_.erase(found);
        DataTaskOutcome outcome = finished.transfer->takeOutcome(result);
        pool_.giveBack(std::move(finished.transfer));
        deliverOutcome(finished.handler, std::move(outcome), *inbox_);
    }
}

void SessionWorker::abortAll() noexcept {
    // Refuse new work first, so nobody wakes a multi handle that is about to go.
    std::vector<SessionWork> dropped = inbox_->close();
    for (auto& [easy, running] : running_) {
        curl_multi_remove_handle(multi_.get(), easy);
    }
    running_.clear();
    pool_.clear();
    settings_.reset();
    multi_.reset();
}

}  // namespace zolsolutions::platform
