#include "platform/backends/curl/CurlBackend.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/Url.hpp"

namespace zolsolutions::platform {

namespace {

// Longer than any wait of curl's own: with nothing in flight curl has no timer, so the worker
// sleeps until work is posted (a wakeup) or a host request's deadline; with transfers running,
// curl shortens every wait to its next timer (time-outs, the stall check, a connection's next
// step). A periodic wakeup while idle would cost a phone's battery for nothing.
constexpr int kUntilWokenMilliseconds = std::numeric_limits<int>::max();

// Enough for the requests a session usually has in flight at once; a burst beyond it sets up
// fresh handles, which are freed again as they finish.
constexpr std::size_t kKeptTransfers = 4;

int millisecondsUntil(std::optional<SessionClock::time_point> until) {
    if (!until) {
        return kUntilWokenMilliseconds;
    }
    const auto left = *until - SessionClock::now();
    if (left <= SessionClock::duration::zero()) {
        return 0;
    }
    // Rounded up, so that the worker never wakes just before the deadline and sleeps again.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(
        std::min<decltype(milliseconds)>(milliseconds, kUntilWokenMilliseconds));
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

std::unique_ptr<NetworkBackend> makeNetworkBackend() {
    return std::make_unique<CurlBackend>(TransferLimits{}, TrustStoreLocations::system());
}

CurlBackend::CurlBackend(TransferLimits limits, TrustStoreLocations trustLocations)
    : limits_(limits),
      trustLocations_(std::move(trustLocations)),
      pool_(kKeptTransfers),
      multi_(curl_multi_init()) {
    if (!multi_) {
        throw std::runtime_error("libcurl gave no multi handle");
    }
    // Like a platform session, a few connections per host at most; more only queue at the server.
    curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
}

CurlBackend::~CurlBackend() {
    stop();
}

void CurlBackend::attach(std::shared_ptr<SessionInbox> inbox) {
    inbox_ = std::move(inbox);
    inbox_->attach(this);
}

void CurlBackend::wake() noexcept {
    curl_multi_wakeup(multi_.get());
}

void CurlBackend::deliver(DataTaskCompletionHandler& handler, DataTaskOutcome outcome) noexcept {
    deliverOutcome(handler, std::move(outcome), *inbox_);
}

const TrustStore* CurlBackend::systemTrust() {
    if (!systemTrust_) {
        systemTrust_ = findTrustStore(trustLocations_);
    }
    return systemTrust_ ? &*systemTrust_ : nullptr;
}

std::shared_ptr<const TransferSettings> CurlBackend::settingsFor(
    const std::shared_ptr<const SessionConfiguration>& configuration) {
    if (!settings_ || !settings_->belongsTo(configuration.get())) {
        settings_ = std::make_shared<const TransferSettings>(configuration, limits_);
        pool_.forgetSettings();
    }
    return settings_;
}

void CurlBackend::start(TaskStart start) {
    try {
        const TrustStore* trust = nullptr;
        if (start.configuration->caFile.empty()) {
            trust = systemTrust();
            // Without any authority curl would only fail later with a vaguer complaint; an
            // unverified connection is never an option.
            if (trust == nullptr && isHttpsUrl(start.request.url().text())) {
                deliver(start.handler,
                        DataTaskOutcome::failure(describeMissingTrustStore(trustLocations_)));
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
            slot = running_.emplace(running_.end(), std::move(transfer), std::move(start.handler));
        } catch (...) {
            pool_.giveBack(std::move(transfer));
            throw;
        }
        slot->self = slot;
        curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(&*slot));
        const CURLMcode added = curl_multi_add_handle(multi_.get(), easy);
        if (added != CURLM_OK) {
            Running refused = std::move(*slot);
            running_.erase(slot);
            pool_.giveBack(std::move(refused.transfer));
            deliver(refused.handler,
                    DataTaskOutcome::failure(std::string("The request could not start: ") +
                                             curl_multi_strerror(added)));
        }
    } catch (...) {
        // Setting up the transfer failed before the handler moved on.
        deliver(start.handler, DataTaskOutcome::failure(describe(std::current_exception())));
    }
}

void CurlBackend::perform() {
    int stillRunning = 0;
    curl_multi_perform(multi_.get(), &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The message dies with the handle's removal: read it first.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        void* entry = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &entry);
        curl_multi_remove_handle(multi_.get(), easy);
        if (entry == nullptr) {
            continue;
        }
        auto* running = static_cast<Running*>(entry);
        Running finished = std::move(*running);
        running_.erase(finished.self);
        DataTaskOutcome outcome = finished.transfer->takeOutcome(result);
        pool_.giveBack(std::move(finished.transfer));
        deliver(finished.handler, std::move(outcome));
    }
}

void CurlBackend::wait(std::optional<SessionClock::time_point> until) {
    if (!waitsOnItsOwn()) {
        inbox_->waitForWork(until);
        return;
    }
    curl_multi_poll(multi_.get(), nullptr, 0, millisecondsUntil(until), nullptr);
}

void CurlBackend::stop() noexcept {
    if (!multi_) {
        return;
    }
    for (Running& running : running_) {
        curl_multi_remove_handle(multi_.get(), running.transfer->easy());
    }
    running_.clear();
    pool_.clear();
    settings_.reset();
    multi_.reset();
}

}  // namespace zolsolutions::platform
