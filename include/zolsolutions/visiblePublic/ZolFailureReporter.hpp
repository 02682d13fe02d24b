#pragma once
// Where the library's failure reports go. The library never passes a failed delivery to the
// caller of a send operation; it reports it, one line per failure. By default that line goes to
// standard error, which on Android and iOS nobody reads: a host routes the reports into its own
// log (logcat, os_log, a crash reporter's breadcrumbs) by installing a reporter.

#include <functional>
#include <string_view>

#include "zolsolutions/ZolExport.hpp"

namespace zolsolutions {

/// Receives one failure report: a single line without a line break, such as
/// "zolsolutions: sendEvent failed: zolsolutions::ZolJsonDecodingError: ...". Credentials the
/// library holds never appear in it.
///
/// Threads: it is called on the thread where the failure happened, which may be the host's
/// thread inside a send call, the URL session's worker thread (after an HTTP answer, and for
/// the session's own reports), or the thread that released a tracker's lock. Reports may arrive
/// on several threads at once. It must return quickly and must not block: on the session's
/// thread every request of the process waits for it. It must not wait for an operation of a
/// tracker. Whatever it throws is dropped.
using ZolFailureReporter = std::function<void(std::string_view report)>;

/// Installs `reporter` for the whole process, replacing the one before; an empty function
/// restores the default, which writes each report and a line break to standard error. Safe to
/// call from any thread at any time, also from inside a reporter. Returns once the reports under
/// way on the replaced reporter have ended (except one on the calling thread, when called from
/// inside it): from then on nothing calls it, and what it uses may be freed. So it must not be
/// called while holding a lock that a reporter takes, nor from the destructor of a static object
/// (it reaches the shared URL session, which may be gone by then).
/// \param reporter The new reporter; empty: the default.
ZOLSOLUTIONS_API void setFailureReporter(ZolFailureReporter reporter);

}  // namespace zolsolutions
