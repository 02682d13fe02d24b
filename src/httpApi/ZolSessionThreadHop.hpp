#pragma once
// Moving an operation onto the URL session's thread before it builds and sends its requests.

#include <coroutine>

#include "runtime/Trampoline.hpp"

namespace zolsolutions {

/// `co_await ZolSessionThreadHop{}` goes on on the shared URL session's thread: at once when
/// already there, else the awaiting coroutine is queued to the session's worker and the thread
/// that awaited returns to whoever started the operation. So rendering a body and building its
/// request, which the session's thread would wait for anyway, are not done on a host's thread
/// (often its UI thread) that only asked for an event to be sent. When the session has stopped
/// (process exit) or the hand-over cannot be queued, the operation goes on where it is.
class ZolSessionThreadHop {
  public:
    bool await_ready() const noexcept;
    bool await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume() const noexcept {}

  private:
    runtime::PendingResumption resumption_;
};

}  // namespace zolsolutions
