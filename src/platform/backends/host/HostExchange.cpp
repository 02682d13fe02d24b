#include "platform/backends/host/HostExchange.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <string>
#include <utility>

namespace zolsolutions::platform {

namespace {

// The least room headers get, however small the body's cap: a real answer's headers fit.
constexpr std::size_t kLeastHeaderBytes = 64 * 1024;

std::atomic<std::uint64_t> nextHostRequestId{1};

std::string tooLarge(std::size_t limit) {
    return "The answer was too large: it exceeds the limit of " + std::to_string(limit) + " bytes";
}

std::size_t headerBytes(const std::vector<std::pair<std::string, std::string>>& headers) {
    std::size_t total = 0;
    for (const auto& [name, value] : headers) {
        total += name.size() + value.size() + 4;  // as on the wire: "name: value\r\n"
    }
    return total;
}

}  // namespace

/// The answer a carried request still owes. Shared by every copy of the reply function, weakly
/// known to the exchange for its deadline; whichever answers first delivers (the host, the
/// deadline, the session's stop), and the last reply gone delivers a failure if none did.
class PendingHostAnswer {
  public:
    PendingHostAnswer(std::uint64_t id, DataTaskCompletionHandler handler,
                      std::shared_ptr<SessionInbox> inbox, std::size_t maxResponseBytes)
        : id_(id),
          maxResponseBytes_(maxResponseBytes),
          handler_(std::move(handler)),
          inbox_(std::move(inbox)) {}
    PendingHostAnswer(const PendingHostAnswer&) = delete;
    PendingHostAnswer& operator=(const PendingHostAnswer&) = delete;

    ~PendingHostAnswer() {
        deliver(DataTaskOutcome::failure(
            "The host transport released the request without answering it"));
    }

    std::size_t maxResponseBytes() const noexcept { return maxResponseBytes_; }

    /// True when this was the first answer, which is delivered; later ones change nothing.
    bool deliver(DataTaskOutcome outcome) noexcept {
        if (answered_.exchange(true)) {
            return false;
        }
        try {
            inbox_->postFinish(takeHandler(), std::move(outcome), id_);
        } catch (...) {
            // Out of memory while queueing: the handler is lost, but the replying thread, which
            // may be the host's, is not brought down.
        }
        return true;
    }

    /// The session stops: the handler is dropped uncalled. True when nobody had answered.
    bool abandon() noexcept {
        if (answered_.exchange(true)) {
            return false;
        }
        DataTaskCompletionHandler dropped = takeHandler();
        return true;
    }

  private:
    // Moving a std::function need not empty it (libc++ copies a callable kept in its small
    // buffer and leaves the source as it was), and a host may keep its reply for ever: the
    // handler must not stay behind in it.
    DataTaskCompletionHandler takeHandler() noexcept { return std::exchange(handler_, nullptr); }

    const std::uint64_t id_;
    const std::size_t maxResponseBytes_;
    DataTaskCompletionHandler handler_;
    std::shared_ptr<SessionInbox> inbox_;
    std::atomic<bool> answered_{false};
};

DataTaskOutcome toOutcome(HostResponse response, std::size_t maxResponseBytes) {
    if (response.errorDescription) {
        return DataTaskOutcome::failure(std::move(*response.errorDescription));
    }
    if (response.body && response.body->size() > maxResponseBytes) {
        return DataTaskOutcome::failure(tooLarge(maxResponseBytes));
    }
    const std::size_t headerBudget = std::max(maxResponseBytes, kLeastHeaderBytes);
    if (headerBytes(response.headers) > headerBudget) {
        return DataTaskOutcome::failure(tooLarge(headerBudget));
    }
    std::shared_ptr<const UrlResponse> answeredBy =
        response.httpResponse
            ? std::make_shared<HttpUrlResponse>(response.statusCode, std::move(response.headers))
            : std::make_shared<UrlResponse>();
    return DataTaskOutcome{std::move(response.body), std::move(answeredBy), std::nullopt};
}

HostExchange::HostExchange(std::shared_ptr<SessionInbox> inbox) : inbox_(std::move(inbox)) {}

HostExchange::~HostExchange() {
    stop();
}

void HostExchange::carry(TaskStart start) {
    const std::uint64_t id = nextHostRequestId.fetch_add(1, std::memory_order_relaxed);
    const SessionConfiguration& configuration = *start.configuration;
    auto pending = std::make_shared<PendingHostAnswer>(id, std::move(start.handler), inbox_,
                                                       configuration.maxResponseBytes);
    const auto now = SessionClock::now();
    if (start.deadline <= now) {
        // Resumed long ago and started only now: the host is not even asked.
        pending->deliver(DataTaskOutcome::failure(
            "The request timed out before it could be handed to the host transport"));
        return;
    }
    // Entered before the host sees the request, so that an answer given at once finds it.
    outstanding_.emplace(id, Outstanding{pending, start.deadline, start.configuration});
    deadlines_.emplace(start.deadline, id);

    // The request is not looked at again: its parts are moved, not copied, into the host's.
    HostRequest request{
        id,
        start.request.httpMethod(),
        start.request.takeUrlText(),
        start.request.takeHttpHeaderFields(),
        start.request.takeHttpBody(),
        std::chrono::duration_cast<std::chrono::milliseconds>(start.deadline - now)};
    HostReply reply = [pending](HostResponse response) {
        pending->deliver(toOutcome(std::move(response), pending->maxResponseBytes()));
    };
    try {
        configuration.hostTransport(std::move(request), std::move(reply));
    } catch (const std::exception& thrown) {
        pending->deliver(
            DataTaskOutcome::failure(std::string("The host transport failed: ") + thrown.what()));
    } catch (...) {
        pending->deliver(DataTaskOutcome::failure("The host transport failed"));
    }
}

void HostExchange::settle(std::uint64_t id) noexcept {
    const auto found = outstanding_.find(id);
    if (found == outstanding_.end()) {
        return;
    }
    deadlines_.erase({found->second.deadline, id});
    outstanding_.erase(found);
}

void HostExchange::expire(SessionClock::time_point now) {
    while (!deadlines_.empty() && deadlines_.begin()->first <= now) {
        const std::uint64_t id = deadlines_.begin()->second;
        deadlines_.erase(deadlines_.begin());
        const auto found = outstanding_.find(id);
        if (found == outstanding_.end()) {
            continue;
        }
        Outstanding request = std::move(found->second);
        outstanding_.erase(found);
        const std::shared_ptr<PendingHostAnswer> answer = request.answer.lock();
        const auto allowed = request.configuration->requestDeadline.count();
        if (answer && answer->deliver(DataTaskOutcome::failure(
                          "The request timed out: the host transport gave no answer within " +
                          std::to_string(allowed) + " ms"))) {
            tellHost(request, id);
        }
    }
}

std::optional<SessionClock::time_point> HostExchange::nextDeadline() const {
    if (deadlines_.empty()) {
        return std::nullopt;
    }
    return deadlines_.begin()->first;
}

void HostExchange::stop() noexcept {
    auto outstanding = std::exchange(outstanding_, {});
    deadlines_.clear();
    for (auto& [id, request] : outstanding) {
        const std::shared_ptr<PendingHostAnswer> answer = request.answer.lock();
        if (answer && answer->abandon()) {
            tellHost(request, id);
        }
    }
}

void HostExchange::tellHost(const Outstanding& request, std::uint64_t id) noexcept {
    if (!request.configuration->hostCancel) {
        return;
    }
    try {
        request.configuration->hostCancel(id);
    } catch (const std::exception& thrown) {
        try {
            inbox_->reportDiagnostic(
                std::string("zolsolutions: a host transport's cancel function threw: ") +
                thrown.what());
        } catch (...) {
            // Out of memory for the report: the notice is dropped, the session goes on.
        }
    } catch (...) {
        inbox_->reportDiagnostic("zolsolutions: a host transport's cancel function threw");
    }
}

}  // namespace zolsolutions::platform
