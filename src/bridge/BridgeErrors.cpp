/*
 * Keeps one failure message per thread. Entry points clear it, store "<function>: <description>"
 * when they fail, and read it back as a C text. LastErrorKeeper moves the message out when it is
 * built and back when it is destroyed, so a host callback finds and leaves it as it was.
 */
#include "bridge/BridgeErrors.hpp"

#include <string>

#include "visiblePublic/ZolFailureReport.hpp"

namespace zolsolutions::detail {

namespace {

constexpr const char* kUndescribable =
    "ZolSolutions: a call failed and its failure could not be described (out of memory?)";

LastError& lastErrorOfThisThread() noexcept {
    thread_local LastError error;
    return error;
}

// Argument errors are shown by their own message; any other failure goes to describeFailure.
std::string describe(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const BridgeArgumentError& error) {
        return error.what();
    } catch (...) {
        return describeFailure(std::current_exception());
    }
}

}  // namespace

void throwNullArgument(std::string_view argument) {
    throw BridgeArgumentError(std::string(argument) + " must not be NULL");
}

void clearLastError() noexcept {
    lastErrorOfThisThread().state = LastError::kNone;
}

void setLastError(std::string_view function, std::exception_ptr failure) noexcept {
    LastError& error = lastErrorOfThisThread();
    try {
        error.text.assign(function);
        error.text += ": ";
        error.text += describe(failure);
        error.state = LastError::kText;
    } catch (...) {
        error.state = LastError::kUndescribable;
    }
}

const char* lastError() noexcept {
    const LastError& error = lastErrorOfThisThread();
    switch (error.state) {
        case LastError::kText:
            // The pointer stays valid until this thread's message is next changed.
            return error.text.c_str();
        case LastError::kUndescribable:
            return kUndescribable;
        default:
            return nullptr;
    }
}

LastErrorKeeper::LastErrorKeeper() noexcept : kept_(std::move(lastErrorOfThisThread())) {
    clearLastError();
}

LastErrorKeeper::~LastErrorKeeper() {
    lastErrorOfThisThread() = std::move(kept_);
}

}  // namespace zolsolutions::detail
