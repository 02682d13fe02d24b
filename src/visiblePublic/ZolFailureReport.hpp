#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace zolsolutions::detail {

/// Replaces every credential the library holds with "Basic ***", so that no printed text or
/// debug output ever shows one.
std::string maskCredentials(std::string text);

/// "<type>: <message>" of a caught failure (the dynamic type, demangled), credentials masked.
std::string describeFailure(std::exception_ptr failure);

/// Reports one failure, "zolsolutions: <operation> failed: <description>", through the installed
/// failure reporter (standard error by default). Never throws.
void reportFailure(std::string_view operation, std::exception_ptr failure) noexcept;

/// Hands one report line (no line break, credentials already masked) to the installed reporter,
/// or writes it and a line break to standard error when none is installed. Never throws.
void emitFailureReport(std::string_view line) noexcept;

/// Calls a host callback; what it throws is reported and dropped, so that a host fault can neither
/// end the URL session's thread nor leave a tracker's lock held.
template <typename Callback, typename... Args>
void invokeHostCallback(std::string_view name, Callback& callback, Args&&... args) noexcept {
    if (!callback) {
        return;
    }
    try {
        callback(std::forward<Args>(args)...);
    } catch (...) {
        reportFailure(name, std::current_exception());
    }
}

}  // namespace zolsolutions::detail
