#include "visiblePublic/ZolTrackerOperations.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "httpApi/ZolSessionThreadHop.hpp"
#include "httpApi/endpoint/ZolRudderStackEndpoint.hpp"
#include "httpApi/endpoint/ZolServiceUrls.hpp"
#include "model/enums/ZolRudderStackPath.hpp"
#include "model/events/ZolCrashlyticsEvent.hpp"
#include "model/events/ZolIdentifyEvent.hpp"
#include "model/events/ZolTrackEvent.hpp"
#include "visiblePublic/ZolFailureReport.hpp"
#include "zolsolutions/model/featuretoggle/ZolFeatureToggleResponse.hpp"
#include "zolsolutions/model/featuretoggle/ZolJsonDecodingError.hpp"
#include "zolsolutions/model/properties/ZolDefaultProperties.hpp"

namespace zolsolutions::detail {

namespace {

// Every enumerator has a name of its own, so comparing enumerators compares their names.
bool needsIdentify(ZolEvent event) {
    return event == ZolEvent::START_SDK || event == ZolEvent::FIRST_OPEN;
}

// The requests are built outside the coroutines that send them, whose frames and unwinding then
// hold only the finished endpoint.

ZolRudderStackEndpoint identifyEndpoint(const ZolTrackerState& tracker) {
    const ZolIdentifyEvent identify(tracker.sessionId, tracker.personId, ZolEvent::IDENTIFY,
                                    eventType(ZolEvent::IDENTIFY));
    return ZolRudderStackEndpoint(lowerCaseName(ZolRudderStackPath::IDENTIFY),
                                  tracker.analyticsAuthHeader, identify.toJson());
}

ZolRudderStackEndpoint trackEndpoint(const ZolTrackerState& tracker, ZolEvent event,
                                     const std::shared_ptr<const ZolPropertiesBase>& properties) {
    std::string body = ZolTrackEvent::renderJson(tracker.sessionId, tracker.personId, event,
                                                 eventType(event), properties);
    return ZolRudderStackEndpoint(lowerCaseName(ZolRudderStackPath::TRACK),
                                  tracker.analyticsAuthHeader, std::move(body));
}

ZolRudderStackEndpoint crashEndpoint(const ZolTrackerState& tracker, std::string stackTrace) {
    auto properties = std::make_shared<const ZolDefaultProperties>();
    const ZolCrashlyticsEvent crash(tracker.sessionId, tracker.personId, ZolEvent::CRASH,
                                    eventType(ZolEvent::CRASH), std::move(properties),
                                    std::move(stackTrace));
    std::string path = lowerCaseName(ZolRudderStackPath::TRACK);
    std::string body = crash.toJson();
    return ZolRudderStackEndpoint(std::move(path), tracker.crashlyticsAuthHeader, std::move(body));
}

runtime::Task<void> sendIdentify(ZolTrackerState& tracker) {
    const ZolRudderStackEndpoint endpoint = identifyEndpoint(tracker);
    co_await tracker.httpClient->request(endpoint);
}

std::optional<bool>& toggleCache(ZolTrackerState& tracker, ZolFeatureToggleEvent toggle) {
    return toggle == ZolFeatureToggleEvent::CRASHLYTICS ? tracker.crashlyticsToggleCache
                                                        : tracker.analyticsToggleCache;
}

}  // namespace

// The document's answer. A transport failure's body is its description, which is not JSON; the
// decoding error then carries that description, or the report would only say that "Error: ..."
// could not be parsed.
bool readToggleAnswer(const std::string& body) {
    constexpr std::string_view kTransportFailure = "Error: ";
    constexpr std::size_t kMaxQuoted = 300;
    try {
        return ZolFeatureToggleResponse::fromJson(body).fields().enabled().booleanValue();
    } catch (const ZolJsonDecodingError& error) {
        if (body.compare(0, kTransportFailure.size(), kTransportFailure) != 0) {
            throw;
        }
        throw ZolJsonDecodingError(std::string(error.what()) + " (the request failed: " +
                                   body.substr(kTransportFailure.size(), kMaxQuoted) + ")");
    }
}

runtime::Task<bool> fetchFeatureToggle(ZolTrackerState& tracker, ZolFeatureToggleEvent toggle) {
    const ZolRudderStackEndpoint endpoint(std::string(kDocumentDatabaseBaseUrl),
                                          std::string(ZolTrackerState::kFeatureToggleCollection) +
                                              "/" + std::string(featureName(toggle)),
                                          ZolHttpMethod::GET, std::nullopt, std::nullopt);
    const ZolHttpResponse response = co_await tracker.httpClient->request(endpoint);
    co_return readToggleAnswer(response.body().value_or(""));
}

runtime::Task<bool> getFeatureToggle(ZolTrackerState& tracker, ZolFeatureToggleEvent toggle) {
    std::optional<bool>& cache = toggleCache(tracker, toggle);
    if (cache) {
        co_return *cache;
    }
    const bool enabled = co_await fetchFeatureToggle(tracker, toggle);
    cache = enabled;
    co_return enabled;
}

// Runs once the lock is held. Kept apart from sendEvent so that an operation waiting in the lock's
// queue holds only a small frame, not the locals of everything that follows. Whether the event is
// sent at all is decided where the operation runs, so that an event whose switch is cached as off
// completes before the host's call returns; the rest (rendering, the requests) runs on the
// session's thread, which carries the requests anyway, instead of holding the host's thread.
runtime::Task<void> sendEventLocked(ZolTrackerState& tracker, ZolEvent event,
                                    std::shared_ptr<const ZolPropertiesBase> properties) {
    try {
        // Read once per tracker: after that, no operation is started to look it up.
        std::optional<bool> enabled = toggleCache(tracker, ZolFeatureToggleEvent::ANALYTICS);
        if (!enabled) {
            enabled = co_await getFeatureToggle(tracker, ZolFeatureToggleEvent::ANALYTICS);
        }
        if (!*enabled) {
            co_return;
        }
        co_await ZolSessionThreadHop{};
        if (needsIdentify(event)) {
            co_await sendIdentify(tracker);
        }
        const ZolRudderStackEndpoint endpoint = trackEndpoint(tracker, event, properties);
        co_await tracker.httpClient->request(endpoint);
    } catch (...) {
        reportFailure("sendEvent", std::current_exception());
    }
}

runtime::Task<void> sendEvent(std::shared_ptr<ZolTrackerState> tracker, ZolEvent event,
                              std::shared_ptr<const ZolPropertiesBase> properties) {
    auto lock = co_await tracker->mutex.lock();
    co_await sendEventLocked(*tracker, event, std::move(properties));
}

runtime::Task<void> sendCrashlytics(std::shared_ptr<ZolTrackerState> tracker,
                                    std::string stackTrace, std::function<void(bool)> onFinished) {
    auto lock = co_await tracker->mutex.lock();
    // Not trapped: a switch that cannot be read leaves the operation (after the lock is released,
    // by the guard) and reaches the host's completion handler; onFinished is not called.
    const bool enabled = co_await getFeatureToggle(*tracker, ZolFeatureToggleEvent::CRASHLYTICS);
    if (!enabled) {
        invokeHostCallback("onFinished", onFinished, false);
        co_return;
    }
    co_await ZolSessionThreadHop{};
    bool sent = false;
    try {
        const ZolRudderStackEndpoint endpoint = crashEndpoint(*tracker, std::move(stackTrace));
        co_await tracker->httpClient->request(endpoint);
        sent = true;
    } catch (...) {
        reportFailure("sendCrashlytics", std::current_exception());
    }
    invokeHostCallback("onFinished", onFinished, sent);
}

}  // namespace zolsolutions::detail
