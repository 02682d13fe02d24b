/*
 * Plays the remote services in-process by installing itself as the shared URL session's host
 * transport, so every tracker in the process talks to it while it lives. Each request passes
 * through handle on the session's thread: it is recorded, the end of its URL picks a per-service
 * rule, and that rule either answers at once or, when empty, parks the request together with its
 * reply callback. Tests change rules with answerWith and hold, read what was sent with requests or
 * waitForRequests, and answer parked requests through takeHeld. One mutex guards the rules, the
 * record and the queue, and a condition variable wakes waiters on each new request.
 */
#pragma once
// Both remote services played in-process through the URL session's interceptor: every request is
// recorded, and answered at once by a per-service rule or held until the test answers it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "zolsolutions/platform/UrlSession.hpp"

namespace zoltest {

using zolsolutions::platform::HostRequest;
using zolsolutions::platform::HostResponse;

enum class Service { AnalyticsToggle, CrashToggle, Track, Identify, Other };

inline Service serviceOf(const std::string& url) {
    auto endsWith = [&](std::string_view suffix) {
        return url.size() >= suffix.size() &&
               url.compare(url.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (endsWith("/feature_toggle/analytics_handler"))
        return Service::AnalyticsToggle;
    if (endsWith("/feature_toggle/crash_handler"))
        return Service::CrashToggle;
    if (endsWith("/v1/track"))
        return Service::Track;
    if (endsWith("/v1/identify"))
        return Service::Identify;
    return Service::Other;
}

// A document whose fields.enabled.booleanValue is set from enabled; the name and timestamps are
// fixed text.
inline std::string toggleDocument(bool enabled) {
    return std::string(
               R"({"name":"projects/zol-solutions/databases/(default)/documents/feature_toggle/x",)") +
           R"("fields":{"enabled":{"booleanValue":)" + (enabled ? "true" : "false") +
           R"(}},"createTime":"2024-01-01T00:00:00.000000Z","updateTime":"2024-01-02T00:00:00.000000Z"})";
}

inline HostResponse answer(long status, std::string body) {
    HostResponse response;
    response.statusCode = status;
    response.body = std::move(body);
    return response;
}

// A toggle document with a chosen status, 200 unless given.
inline HostResponse toggleAnswer(bool enabled, long status = 200) {
    return answer(status, toggleDocument(enabled));
}

// A failure of the transport itself: an error description and no status code set here.
inline HostResponse transportDown() {
    HostResponse response;
    response.errorDescription = "Could not resolve host: firestore.googleapis.com";
    return response;
}

/// A held request, answered by the test (from the test's thread; the completion still runs on the
/// session's thread).
struct HeldRequest {
    HostRequest request;
    zolsolutions::platform::HostReply reply;
};

class FakeServices {
  public:
    // How long waitForRequests and takeHeld wait before giving up.
    static constexpr auto kWait = std::chrono::seconds(20);

    // Every named service starts answered: both toggles "on", track and identify 200 OK; Other has
    // no rule and so gets 404 in handle.
    FakeServices() {
        rules_[Service::AnalyticsToggle] = toggleAnswer(true);
        rules_[Service::CrashToggle] = toggleAnswer(true);
        rules_[Service::Track] = answer(200, "OK");
        rules_[Service::Identify] = answer(200, "OK");
        zolsolutions::platform::SessionConfiguration configuration;
        // The transport captures this, which is why copying is deleted and the destructor resets
        // the shared session.
        configuration.hostTransport = [this](HostRequest request,
                                             zolsolutions::platform::HostReply reply) {
            handle(std::move(request), std::move(reply));
        };
        zolsolutions::platform::configureSharedSession(std::move(configuration));
    }
    // Installs an empty configuration so no later request reaches this fake once it is destroyed.
    ~FakeServices() { zolsolutions::platform::configureSharedSession({}); }
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    /// Answer this service's requests at once with `response`.
    void answerWith(Service service, HostResponse response) {
        std::lock_guard lock(mutex_);
        rules_[service] = std::move(response);
    }
    /// Hold this service's requests until the test answers them.
    void hold(Service service) {
        std::lock_guard lock(mutex_);
        // An empty rule, unlike a missing one, means hold.
        rules_[service] = std::nullopt;
    }

    /// Waits until `count` requests have been seen in all.
    std::vector<HostRequest> waitForRequests(std::size_t count) {
        std::unique_lock lock(mutex_);
        // Returns after the timeout even if fewer requests arrived, so the caller checks the size.
        changed_.wait_for(lock, kWait, [&] { return seen_.size() >= count; });
        return seen_;
    }
    std::vector<HostRequest> requests() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    /// Waits for the oldest held request and takes it.
    HeldRequest takeHeld() {
        std::unique_lock lock(mutex_);
        // Throws after kWait rather than blocking a test forever.
        if (!changed_.wait_for(lock, kWait, [&] { return !held_.empty(); })) {
            throw std::runtime_error("no held request arrived");
        }
        HeldRequest next = std::move(held_.front());
        held_.pop_front();
        return next;
    }
    std::size_t heldCount() {
        std::lock_guard lock(mutex_);
        return held_.size();
    }
    std::thread::id sessionThread() {
        std::lock_guard lock(mutex_);
        return sessionThread_;
    }

  private:
    // Runs on the session's thread, once for each request.
    void handle(HostRequest request, zolsolutions::platform::HostReply reply) {
        std::optional<HostResponse> rule;
        {
            std::lock_guard lock(mutex_);
            // Remembers the session's thread for sessionThread; each request overwrites it.
            sessionThread_ = std::this_thread::get_id();
            seen_.push_back(request);
            auto found = rules_.find(serviceOf(request.url));
            // A service with no entry gets 404 with an empty body; the rule is copied so the reply
            // can be made after unlocking.
            rule = found == rules_.end() ? std::optional(answer(404, "")) : found->second;
            if (!rule) {
                // Only a held request gives up its reply callback here; takeHeld later moves it to
                // the test.
                held_.push_back({std::move(request), std::move(reply)});
            }
        }
        // Notified after unlocking and for every request, answered or held, so both
        // waitForRequests and takeHeld wake.
        changed_.notify_all();
        // The reply is called outside the lock, so a completion that issues the next request on
        // this thread can enter handle again without relocking mutex_.
        if (rule) {
            reply(std::move(*rule));
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Service, std::optional<HostResponse>> rules_;
    std::vector<HostRequest> seen_;
    std::deque<HeldRequest> held_;
    std::thread::id sessionThread_;
};

}  // namespace zoltest
