#pragma once
// The one mechanism behind every enumeration of the library.
//
// An enumeration is declared once, as a table of enumerators (an X-macro), with
// ZOL_DECLARE_ENUMERATION. That gives a scoped enum whose underlying value is the 0-based ordinal,
// plus the traits read by the generic operations below: `name`, `ordinal`, `values`, `entries`,
// `lowerCaseName` (the wire names), `hostFacingName` (lower camel case) and printing. Scoped
// enums already compare by ordinal and by identity. Everything here is immutable after static
// initialisation and safe to read from any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "zolsolutions/ZolExport.hpp"

namespace zolsolutions {

/// Specialised by ZOL_DECLARE_ENUMERATION; holds `names`, the enumerator names in declaration
/// order.
template <typename E>
struct EnumerationTraits;

/// A type declared with ZOL_DECLARE_ENUMERATION: the generic operations below take it.
template <typename E>
concept Enumeration = requires {
    EnumerationTraits<E>::names;
};

/// \param value An enumerator.
/// \return Its 0-based position in declaration order.
template <Enumeration E>
constexpr std::int32_t ordinal(E value) noexcept {
    return static_cast<std::int32_t>(value);
}

/// \param value An enumerator.
/// \return The enumerator identifier, upper snake case ("DOCUMENT_FRONT_CAPTURE_STARTED"); empty
/// for a value cast from outside the enumeration.
template <Enumeration E>
constexpr std::string_view name(E value) noexcept {
    const auto index = static_cast<std::size_t>(value);
    return index < EnumerationTraits<E>::names.size() ? EnumerationTraits<E>::names[index]
                                                      : std::string_view{};
}

/// \return How many enumerators E has.
template <Enumeration E>
constexpr std::size_t enumeratorCount() noexcept {
    return EnumerationTraits<E>::names.size();
}

/// \return A new array of every enumerator in declaration order (index equals ordinal).
template <Enumeration E>
std::vector<E> values() {
    std::vector<E> all;
    all.reserve(enumeratorCount<E>());
    for (std::size_t i = 0; i < enumeratorCount<E>(); ++i) {
        all.push_back(static_cast<E>(i));
    }
    return all;
}

/// \return The one shared immutable list of every enumerator in declaration order.
template <Enumeration E>
const std::vector<E>& entries() {
    static const std::vector<E> all = values<E>();
    return all;
}

/// \param raw A value that came from outside.
/// \return True when `raw` is the ordinal of an enumerator of E.
template <Enumeration E>
constexpr bool isEnumerator(std::int64_t raw) noexcept {
    return raw >= 0 && raw < static_cast<std::int64_t>(enumeratorCount<E>());
}

/// \param name An enumerator name.
/// \return `name` in ASCII lower case, independent of any locale: the wire names of the
/// enumerations.
ZOLSOLUTIONS_API std::string lowerCaseName(std::string_view name);

/// \param name An enumerator name.
/// \return `name` in lower camel case: "SDK_RESULT" becomes "sdkResult", "CRASH" becomes
/// "crash".
ZOLSOLUTIONS_API std::string lowerCamelCaseName(std::string_view name);

/// \param value An enumerator.
/// \return The enumerator's `name` in lower case, computed on every call.
template <Enumeration E>
std::string lowerCaseName(E value) {
    return lowerCaseName(name(value));
}

/// \param value An enumerator.
/// \return The name under which hosts reach the enumerator ("imageUploadLinksRouteCalled").
template <Enumeration E>
std::string hostFacingName(E value) {
    return lowerCamelCaseName(name(value));
}

/// \param value An enumerator.
/// \return The printed form of an enumerator: its `name`.
template <Enumeration E>
std::string toString(E value) {
    return std::string(name(value));
}

/// Writes the enumerator's `name` to `out`.
/// \param out The stream written to.
/// \param value An enumerator.
/// \return `out`.
template <Enumeration E>
std::ostream& operator<<(std::ostream& out, E value) {
    return out << name(value);
}

}  // namespace zolsolutions

// Each table row is X(ENUMERATOR, further columns...); only the first column is read here.
#define ZOL_ENUMERATION_MEMBER(enumerator, ...) enumerator,
#define ZOL_ENUMERATION_NAME(enumerator, ...) std::string_view{#enumerator},

// The comments inside are the reference's documentation of what the macro declares.
#define ZOL_DECLARE_ENUMERATION(Type, TABLE)                            \
    enum class Type : std::int32_t { TABLE(ZOL_ENUMERATION_MEMBER) };   \
    /** The table behind Type. */                                       \
    template <>                                                         \
    struct EnumerationTraits<Type> {                                    \
        /** The enumerator names, in declaration order. */              \
        static constexpr std::array names{TABLE(ZOL_ENUMERATION_NAME)}; \
    }
