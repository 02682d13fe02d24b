// Strict UTF-8 in both directions: well-formed bytes pass unchanged, everything else is refused.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/Utf8.hpp"

namespace {

using zolsolutions::platform::utf8Decode;
using zolsolutions::platform::utf8Encode;

struct Utf8Case {
    const char* label;
    std::string bytes;
    bool wellFormed;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, EncodeAndDecodePassWellFormedBytesUnchangedAndRefuseTheRest) {
    const Utf8Case& c = GetParam();
    const auto encoded = utf8Encode(c.bytes);
    const auto decoded = utf8Decode(c.bytes);
    ASSERT_EQ(encoded.has_value(), c.wellFormed);
    ASSERT_EQ(decoded.has_value(), c.wellFormed);
    if (c.wellFormed) {
        EXPECT_EQ(*encoded, c.bytes);
        EXPECT_EQ(*decoded, c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Test,
    ::testing::Values(
        Utf8Case{.label = "empty", .bytes = "", .wellFormed = true},
        Utf8Case{.label = "ascii", .bytes = "{\"event\":\"start_sdk\"}", .wellFormed = true},
        Utf8Case{
            .label = "nul is a character", .bytes = std::string("a\0b", 3), .wellFormed = true},
        Utf8Case{.label = "two bytes", .bytes = "Zo\xC3\xAB", .wellFormed = true},
        Utf8Case{.label = "three bytes", .bytes = "\xE2\x9C\x93", .wellFormed = true},
        Utf8Case{.label = "four bytes", .bytes = "\xF0\x9F\x98\x80", .wellFormed = true},
        Utf8Case{.label = "smallest of each length",
                 .bytes = std::string("\x00\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", 10),
                 .wellFormed = true},
        Utf8Case{.label = "largest scalar", .bytes = "\xF4\x8F\xBF\xBF", .wellFormed = true},
        Utf8Case{.label = "last before surrogates", .bytes = "\xED\x9F\xBF", .wellFormed = true},
        Utf8Case{.label = "first after surrogates", .bytes = "\xEE\x80\x80", .wellFormed = true},
        Utf8Case{.label = "overlong slash", .bytes = "\xC0\xAF", .wellFormed = false},
        Utf8Case{.label = "overlong nul", .bytes = "\xC0\x80", .wellFormed = false},
        Utf8Case{.label = "overlong three bytes", .bytes = "\xE0\x80\xAF", .wellFormed = false},
        Utf8Case{.label = "overlong four bytes", .bytes = "\xF0\x8F\xBF\xBF", .wellFormed = false},
        Utf8Case{.label = "high surrogate", .bytes = "\xED\xA0\x80", .wellFormed = false},
        Utf8Case{.label = "low surrogate", .bytes = "\xED\xBF\xBF", .wellFormed = false},
        Utf8Case{.label = "above U+10FFFF", .bytes = "\xF4\x90\x80\x80", .wellFormed = false},
        Utf8Case{.label = "lead F5", .bytes = "\xF5\x80\x80\x80", .wellFormed = false},
        Utf8Case{.label = "lead FF", .bytes = "\xFF", .wellFormed = false},
        Utf8Case{.label = "stray continuation", .bytes = "a\x80z", .wellFormed = false},
        Utf8Case{.label = "truncated at end", .bytes = "ok\xE2\x9C", .wellFormed = false},
        Utf8Case{.label = "truncated before ascii",
                 .bytes = "\xE2\x9C"
                          "a",
                 .wellFormed = false},
        Utf8Case{.label = "continuation missing inside",
                 .bytes = "\xF0\x9F\x98"
                          "a",
                 .wellFormed = false}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) {
        std::string name = info.param.label;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

// Long ASCII stretches are checked several bytes at a time: a sequence must be judged the same
// wherever it falls against that stride, at the start, in the middle and in the last bytes.
TEST(Utf8, ASequenceIsJudgedAlikeAtEveryOffsetInAsciiText) {
    struct Sequence {
        std::string bytes;
        bool wellFormed;
    };
    const Sequence sequences[] = {
        {"\xC3\xAB", true},      {"\xF0\x9F\x98\x80", true}, {"\x80", false},
        {"\xED\xA0\x80", false}, {"\xC0\xAF", false},        {"\xF0\x9F\x98", false},
    };
    for (const Sequence& sequence : sequences) {
        for (std::size_t before = 0; before <= 17; ++before) {
            for (std::size_t after = 0; after <= 17; ++after) {
                const std::string text =
                    std::string(before, 'a') + sequence.bytes + std::string(after, 'z');
                EXPECT_EQ(zolsolutions::platform::isWellFormedUtf8(text), sequence.wellFormed)
                    << before << " bytes before, " << after << " after";
            }
        }
    }
}

}  // namespace
