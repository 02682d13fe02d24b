/*
 * Public tracker entry points that check their arguments on the host's thread. A bad argument is
 * reported through the completion handler before the call returns. Otherwise the operation is
 * spawned as a coroutine on the shared tracker state, and the guarded handler receives its
 * outcome.
 */
#include "zolsolutions/visiblePublic/ZolTracker.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/Spawn.hpp"
#include "visiblePublic/ZolFailureReport.hpp"
#include "visiblePublic/ZolTrackerOperations.hpp"
#include "visiblePublic/ZolTrackerState.hpp"

namespace zolsolutions {

namespace {

// The host's completion handler, called inside the guard.
auto guardedCompletion(std::function<void(std::exception_ptr)> completionHandler) {
    // mutable because invokeHostCallback takes the handler by non-const reference.
    return [handler = std::move(completionHandler)](std::exception_ptr outcome) mutable {
        detail::invokeHostCallback("completionHandler", handler, outcome);
    };
}

// A value cast from outside the enumeration has no wire name: it would become the platform of
// every record the process renders.
ZolPlatform checkedPlatform(ZolPlatform platform) {
    if (!isEnumerator<ZolPlatform>(ordinal(platform))) {
        throw std::invalid_argument("ZolTracker: unknown ZolPlatform");
    }
    return platform;
}

}  // namespace

// checkedPlatform runs before the state is built, so an unknown platform throws from the
// constructor.
ZolTracker::ZolTracker(std::string sessionId, ZolPlatform platform, std::string clientId,
                       std::string personId)
    : state_(std::make_shared<detail::ZolTrackerState>(std::move(sessionId),
                                                       checkedPlatform(platform),
                                                       std::move(clientId), std::move(personId))) {}

void ZolTracker::sendEvent(ZolEvent event, std::shared_ptr<const ZolPropertiesBase> properties,
                           std::function<void(std::exception_ptr)> completionHandler) {
    auto complete = guardedCompletion(std::move(completionHandler));
    // An invalid argument completes the handler at once, and nothing is spawned.
    if (!isEnumerator<ZolEvent>(ordinal(event))) {
        complete(std::make_exception_ptr(std::invalid_argument("sendEvent: unknown ZolEvent")));
        return;
    }
    if (!properties) {
        complete(std::make_exception_ptr(
            std::invalid_argument("sendEvent: properties must not be null")));
        return;
    }
    // The operation holds its own shared_ptr to the state, which stays alive until the operation
    // ends.
    runtime::spawn(detail::sendEvent(state_, event, std::move(properties)), std::move(complete));
}

void ZolTracker::sendCrashlytics(std::string stackTrace, std::function<void(bool)> onFinished,
                                 std::function<void(std::exception_ptr)> completionHandler) {
    // No argument check here: a crash toggle that cannot be read reaches the completion handler.
    runtime::spawn(detail::sendCrashlytics(state_, std::move(stackTrace), std::move(onFinished)),
                   guardedCompletion(std::move(completionHandler)));
}

}  // namespace zolsolutions
