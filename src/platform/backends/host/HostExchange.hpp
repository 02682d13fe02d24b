#pragma once
// The requests the host transport carries: handed to the host's function, answered exactly once
// whatever the host does (answers twice, late, from any thread, never, throws), and held to the
// session's deadline and size cap like any other request. Worker thread only, but for the
// replies, which the host may call from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/DataTaskCompletion.hpp"
#include "platform/SessionInbox.hpp"
#include "zolsolutions/platform/UrlSession.hpp"

namespace zolsolutions::platform {

class PendingHostAnswer;

/// What the host's answer becomes: its status and body, or a failure when the host reported one
/// or the answer is larger than `maxResponseBytes` allows.
DataTaskOutcome toOutcome(HostResponse response, std::size_t maxResponseBytes);

class HostExchange {
  public:
    explicit HostExchange(std::shared_ptr<SessionInbox> inbox);
    ~HostExchange();
    HostExchange(const HostExchange&) = delete;
    HostExchange& operator=(const HostExchange&) = delete;

    /// Hands `start`'s request to its configuration's host transport, on the calling (worker)
    /// thread. However and wherever the host answers, the outcome is posted to the inbox, so the
    /// handler runs on the worker; the first answer counts.
    void carry(TaskStart start);

    /// The answer to host request `id` is being delivered: its deadline no longer applies.
    void settle(std::uint64_t id) noexcept;

    /// Fails every request whose deadline is not after `now` as timed out, and tells the host.
    void expire(SessionClock::time_point now);

    /// The earliest deadline of a request still out, if any.
    std::optional<SessionClock::time_point> nextDeadline() const;

    /// The session stops: every request still out is dropped uncalled, and the host told.
    void stop() noexcept;

  private:
    struct Outstanding {
        std::weak_ptr<PendingHostAnswer> answer;
        SessionClock::time_point deadline;
        std::shared_ptr<const SessionConfiguration> configuration;  // its hostCancel
    };

    void tellHost(const Outstanding& request, std::uint64_t id) noexcept;

    std::shared_ptr<SessionInbox> inbox_;
    std::map<std::uint64_t, Outstanding> outstanding_;
    std::set<std::pair<SessionClock::time_point, std::uint64_t>> deadlines_;
};

}  // namespace zolsolutions::platform
