/*
 * Turns a host's C function pointer and context into a std::function, or an empty one when the
 * pointer is NULL. Each wrapper sets this thread's last error aside while the host runs, so calls
 * made inside the callback leave it unchanged.
 */
#include "bridge/BridgeCallbacks.hpp"

#include <string>

#include "bridge/BridgeErrors.hpp"
#include "visiblePublic/ZolFailureReport.hpp"

namespace zolsolutions::detail {

std::function<void(std::exception_ptr)> completionCallback(ZolSolutionsCompletionHandler handler,
                                                           void* context) {
    if (handler == nullptr) {
        return {};
    }
    return [handler, context](std::exception_ptr failure) {
        const LastErrorKeeper keeper;
        if (!failure) {
            handler(context, nullptr);
            return;
        }
        // The string lives until the handler returns, so the pointer handed over is valid only
        // during the call.
        const std::string description = describeFailure(failure);
        handler(context, description.c_str());
    };
}

std::function<void(bool)> onFinishedCallback(ZolSolutionsOnFinished onFinished, void* context) {
    if (onFinished == nullptr) {
        return {};
    }
    return [onFinished, context](bool sent) {
        const LastErrorKeeper keeper;
        onFinished(context, sent);
    };
}

}  // namespace zolsolutions::detail
