// The one UTF-8 decoder: where each sequence ends, whether it is well-formed, and how many bytes
// a broken one takes (the maximal subpart), since the escaper's U+FFFD count follows from it.

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/ZolHash.hpp"
#include "util/ZolUtf8.hpp"

namespace {

using zolsolutions::detail::readUtf8Sequence;
using zolsolutions::detail::Utf8Sequence;

// This is the code point expected from every ill-formed sequence.
constexpr char32_t kBroken = 0xFFFD;

// Test names from the cases' labels.
template <typename Case>
std::string labelOf(const ::testing::TestParamInfo<Case>& info) {
    // Each character that is not alphanumeric becomes '_', as gtest parameter names require; "two
    // bytes, lowest" becomes "two_bytes__lowest". The cast keeps bytes above 0x7F away from
    // isalnum's undefined negative range.
    std::string name;
    for (const char* c = info.param.label; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

// A case reads one sequence of text starting at byte at, then checks the code point, the number of
// bytes consumed and whether the sequence is well-formed.
struct SequenceCase {
    const char* label;
    std::string_view text;
    std::size_t at;
    char32_t codePoint;
    std::size_t length;
    bool wellFormed;
};

class ReadUtf8SequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ReadUtf8SequenceTest, ReadsOneSequence) {
    const SequenceCase& c = GetParam();
    const Utf8Sequence sequence = readUtf8Sequence(c.text, c.at);
    EXPECT_EQ(sequence.wellFormed, c.wellFormed);
    EXPECT_EQ(sequence.length, c.length);
    // Both sides are cast to integers so that a failure prints numbers instead of characters.
    EXPECT_EQ(static_cast<std::uint32_t>(sequence.codePoint),
              static_cast<std::uint32_t>(c.codePoint));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sequences, ReadUtf8SequenceTest,
    ::testing::Values(
        // Well-formed, at the edges of each length and of the ranges that narrow the second byte.
        SequenceCase{"nul", std::string_view("\0", 1), 0, 0x0, 1, true},
        SequenceCase{"ascii", "A", 0, 0x41, 1, true},
        SequenceCase{"del", "\x7F", 0, 0x7F, 1, true},
        SequenceCase{"two bytes, lowest", "\xC2\x80", 0, 0x80, 2, true},
        SequenceCase{"two bytes, highest", "\xDF\xBF", 0, 0x7FF, 2, true},
        SequenceCase{"three bytes, lowest", "\xE0\xA0\x80", 0, 0x800, 3, true},
        SequenceCase{"euro sign", "\xE2\x82\xAC", 0, 0x20AC, 3, true},
        SequenceCase{"below the surrogates", "\xED\x9F\xBF", 0, 0xD7FF, 3, true},
        SequenceCase{"above the surrogates", "\xEE\x80\x80", 0, 0xE000, 3, true},
        SequenceCase{"three bytes, highest", "\xEF\xBF\xBF", 0, 0xFFFF, 3, true},
        SequenceCase{"four bytes, lowest", "\xF0\x90\x80\x80", 0, 0x10000, 4, true},
        SequenceCase{"emoji", "\xF0\x9F\x98\x80", 0, 0x1F600, 4, true},
        SequenceCase{"four bytes, highest", "\xF4\x8F\xBF\xBF", 0, 0x10FFFF, 4, true},
        SequenceCase{"in the middle", "ab\xE2\x82\xAC" "cd", 2, 0x20AC, 3, true},
        SequenceCase{"followed by more", "\xC3\xA9\xC3\xA9", 0, 0xE9, 2, true},
        // Overlong forms: the lead (C0, C1) or the second byte gives them away, one byte each.
        SequenceCase{"overlong two bytes, C0", "\xC0\x80", 0, kBroken, 1, false},
        SequenceCase{"overlong two bytes, C1", "\xC1\xBF", 0, kBroken, 1, false},
        SequenceCase{"overlong three bytes", "\xE0\x80\x80", 0, kBroken, 1, false},
        SequenceCase{"overlong three bytes, highest", "\xE0\x9F\xBF", 0, kBroken, 1, false},
        SequenceCase{"overlong four bytes", "\xF0\x80\x80\x80", 0, kBroken, 1, false},
        SequenceCase{"overlong four bytes, highest", "\xF0\x8F\xBF\xBF", 0, kBroken, 1, false},
        // Surrogates.
        SequenceCase{"high surrogate", "\xED\xA0\x80", 0, kBroken, 1, false},
        SequenceCase{"low surrogate", "\xED\xBF\xBF", 0, kBroken, 1, false},
        // Above U+10FFFF.
        SequenceCase{"just above U+10FFFF", "\xF4\x90\x80\x80", 0, kBroken, 1, false},
        SequenceCase{"lead F5", "\xF5\x80\x80\x80", 0, kBroken, 1, false},
        SequenceCase{"lead F7", "\xF7\xBF\xBF\xBF", 0, kBroken, 1, false},
        SequenceCase{"five-byte form", "\xF8\x88\x80\x80\x80", 0, kBroken, 1, false},
        SequenceCase{"lead FF", "\xFF", 0, kBroken, 1, false},
        // Truncated: the piece that could still have become a character is taken whole.
        SequenceCase{"two-byte lead alone", "\xC3", 0, kBroken, 1, false},
        SequenceCase{"three bytes, one missing", "\xE2\x82", 0, kBroken, 2, false},
        SequenceCase{"three bytes, two missing", "\xE2", 0, kBroken, 1, false},
        SequenceCase{"four bytes, one missing", "\xF0\x9F\x98", 0, kBroken, 3, false},
        SequenceCase{"four bytes, two missing", "\xF0\x9F", 0, kBroken, 2, false},
        SequenceCase{"cut by ascii", "\xE2\x82" "A", 0, kBroken, 2, false},
        SequenceCase{"four bytes cut by ascii", "\xF0\x9F\x98" "A", 0, kBroken, 3, false},
        SequenceCase{"cut by a new lead", "\xE2\xE2\x82\xAC", 0, kBroken, 1, false},
        SequenceCase{"cut at the end of the view", std::string_view("\xE2\x82\xAC", 2), 0,
                     kBroken, 2, false},
        SequenceCase{"cut at the end, read in the middle", "x\xF0\x9F\x98", 1, kBroken, 3,
                     false},
        // Continuation bytes that follow no lead.
        SequenceCase{"lone continuation, lowest", "\x80", 0, kBroken, 1, false},
        SequenceCase{"lone continuation, highest", "\xBF", 0, kBroken, 1, false},
        SequenceCase{"continuation after a whole character", "\xC3\xA9\xA9", 2, kBroken, 1,
                     false}),
    labelOf<SequenceCase>);
// clang-format on

std::string encoded(char32_t codePoint) {
    // The bytes are built from the plain bit layout, with no exclusion for surrogates, so encoded
    // surrogates come out too. For U+20AC the result is 0xE0|0x2, 0x80|0x02 and 0x80|0x2C, which
    // is E2 82 AC.
    std::string bytes;
    const auto add = [&](std::uint32_t byte) { bytes.push_back(static_cast<char>(byte)); };
    // Thresholds 0x80, 0x800 and 0x10000 choose between one, two, three and four bytes.
    if (codePoint < 0x80) {
        add(codePoint);
    } else if (codePoint < 0x800) {
        add(0xC0 | (codePoint >> 6));
        add(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        add(0xE0 | (codePoint >> 12));
        add(0x80 | ((codePoint >> 6) & 0x3F));
        add(0x80 | (codePoint & 0x3F));
    } else {
        add(0xF0 | (codePoint >> 18));
        add(0x80 | ((codePoint >> 12) & 0x3F));
        add(0x80 | ((codePoint >> 6) & 0x3F));
        add(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

// All 0x110000 code points are checked. Scalar values must decode whole and exactly, while each
// encoded surrogate must be refused after 1 byte.
TEST(ReadUtf8SequenceTest, DecodesEveryScalarValueAndRefusesEveryEncodedSurrogate) {
    std::size_t wrong = 0;
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        const std::string bytes = encoded(codePoint);
        const Utf8Sequence sequence = readUtf8Sequence(bytes, 0);
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        const bool right = surrogate ? !sequence.wellFormed && sequence.length == 1
                                     : sequence.wellFormed && sequence.length == bytes.size() &&
                                           sequence.codePoint == codePoint;
        // Every mismatch is counted, but only the first five are reported, which keeps a broken
        // decoder from flooding the output.
        if (!right && ++wrong <= 5) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(codePoint);
        }
    }
    // This single assertion carries the total count of mismatches.
    EXPECT_EQ(wrong, 0u);
}

// The text hash walks the same sequences but counts a U+FFFD for every byte of a broken piece.
struct HashCase {
    const char* label;
    std::string_view text;
    std::vector<std::int32_t> units;  // the UTF-16 code units the hash is taken over
};

class TextHashTest : public ::testing::TestWithParam<HashCase> {};

// The expected value folds combineHash over the rows' UTF-16 units in order, starting from 0, so
// the empty row expects 0.
TEST_P(TextHashTest, HashesTheUtf16UnitsOfTheDecodedText) {
    const HashCase& c = GetParam();
    std::int32_t expected = 0;
    for (const std::int32_t unit : c.units) {
        expected = zolsolutions::detail::combineHash(expected, unit);
    }
    EXPECT_EQ(zolsolutions::detail::textHash(c.text), expected);
}

// Unlike the decoder, the hash spends one U+FFFD per byte of a broken piece. F0 9F 98 is one
// length-3 piece, so it gives three U+FFFD. A lone E2 followed by a new lead gives one U+FFFD, and
// then 20AC decodes normally.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextHashTest,
    ::testing::Values(HashCase{"empty", "", {}}, HashCase{"ascii", "ab", {0x61, 0x62}},
                      HashCase{"two and three bytes", "\xC3\xA9\xE2\x82\xAC", {0xE9, 0x20AC}},
                      HashCase{"surrogate pair", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
                      HashCase{"lone byte",
                               "a\xFF"
                               "b",
                               {0x61, 0xFFFD, 0x62}},
                      HashCase{"truncated, one per byte",
                               "\xF0\x9F\x98"
                               "a",
                               {0xFFFD, 0xFFFD, 0xFFFD, 0x61}},
                      HashCase{"overlong, one per byte", "\xC0\xAF", {0xFFFD, 0xFFFD}},
                      HashCase{"encoded surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
                      HashCase{"cut by a new lead", "\xE2\xE2\x82\xAC", {0xFFFD, 0x20AC}}),
    labelOf<HashCase>);

}  // namespace
