#pragma once
// The thread-local failure message behind ZolSolutions_lastError(), and the error the bridge
// raises for arguments a C caller got wrong.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zolsolutions::detail {

/// A NULL where a text or handle is required, an enumerator value outside its enumeration, a
/// record of another kind than the function is for. Its message is shown as it is.
class BridgeArgumentError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

/// Throws BridgeArgumentError "<argument> must not be NULL". The failure paths of the entry points
/// are out of line and shared: they are cold, and each inlined copy would cost the library size.
[[noreturn]] void throwNullArgument(std::string_view argument);

/// A thread's message: none, the text, or (when not even the text could be built) a fixed one.
struct LastError {
    enum State { kNone, kText, kUndescribable };
    std::string text;
    State state = kNone;
};

/// Keeps this thread's message as it was across a host callback: the calls a callback makes, and
/// how they fail, are the callback's business, not the outcome of the call that ran it.
class LastErrorKeeper {
  public:
    LastErrorKeeper() noexcept;
    ~LastErrorKeeper();
    LastErrorKeeper(const LastErrorKeeper&) = delete;
    LastErrorKeeper& operator=(const LastErrorKeeper&) = delete;

  private:
    LastError kept_;
};

/// Forgets this thread's message: every entry point starts with it.
void clearLastError() noexcept;

/// Sets this thread's message to "<function>: <what went wrong>". Never throws: when even the
/// message cannot be built, a fixed one stands in.
void setLastError(std::string_view function, std::exception_ptr failure) noexcept;

/// This thread's message, or nullptr after a call that succeeded.
const char* lastError() noexcept;

}  // namespace zolsolutions::detail
