#include "httpApi/ZolSessionThreadHop.hpp"

#include "platform/UrlSession.hpp"

namespace zolsolutions {

namespace {

void resumeThere(void* resumption) noexcept {
    runtime::resumeOnTrampoline(*static_cast<runtime::PendingResumption*>(resumption));
}

}  // namespace

bool ZolSessionThreadHop::await_ready() const noexcept {
    return platform::UrlSession::shared().isSessionThread();
}

bool ZolSessionThreadHop::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    resumption_.handle = awaiting;
    try {
        // Once queued, the worker may resume (and finish) the operation before this returns:
        // nothing of this awaiter is touched after the post.
        return platform::UrlSession::shared().post({&resumeThere, &resumption_});
    } catch (...) {
        return false;
    }
}

}  // namespace zolsolutions
