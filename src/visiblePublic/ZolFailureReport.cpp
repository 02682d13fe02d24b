/*
 * Turns a caught failure into one report line, "zolsolutions: <operation> failed: <type>:
 * <message>", and hands it to emitFailureReport. Credentials are masked and line breaks flattened
 * first.
 */
#include "visiblePublic/ZolFailureReport.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "visiblePublic/ZolTrackerState.hpp"

namespace zolsolutions::detail {

namespace {

std::string demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a buffer allocated with malloc, so std::free releases it. On a
    // nonzero status the mangled name is kept.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

std::string currentExceptionTypeName() {
    // Called inside describeFailure's catch blocks, so this is the dynamic type of the rethrown
    // exception.
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? demangle(type->name()) : std::string("unknown exception");
}

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (auto at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

std::string maskCredentials(std::string text) {
    constexpr std::string_view kBasic = "Basic ";
    for (std::string_view header :
         {ZolTrackerState::kAnalyticsAuthHeader, ZolTrackerState::kCrashlyticsAuthHeader}) {
        // Only the part after "Basic " is replaced, so "Basic <credential>" in the text reads
        // "Basic ***".
        replaceAll(text, header.substr(kBasic.size()), "***");
    }
    return text;
}

std::string describeFailure(std::exception_ptr failure) {
    if (!failure) {
        return "no failure";
    }
    try {
        // Rethrowing is how the exception's type and message are reached from an exception_ptr.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return maskCredentials(currentExceptionTypeName() + ": " + e.what());
    } catch (...) {
        return maskCredentials(currentExceptionTypeName());
    }
}

void reportFailure(std::string_view operation, std::exception_ptr failure) noexcept {
    try {
        std::string line =
            "zolsolutions: " + std::string(operation) + " failed: " + describeFailure(failure);
        // One report, one line: a message that spans lines would read as several reports.
        for (char& c : line) {
            if (c == '\n' || c == '\r') {
                c = ' ';
            }
        }
        emitFailureReport(line);
    } catch (...) {
        // Reached when building the line throws, for example on allocation.
        emitFailureReport("zolsolutions: a failure could not be described");
    }
}

}  // namespace zolsolutions::detail
