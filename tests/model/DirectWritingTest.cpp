// Request bodies are written straight into text; the same bodies built as trees and rendered
// (and built by the literal algorithm) are the reference. Every record type, every envelope,
// texts that need escapes or are not UTF-8 at all, and the failures: the same bytes or the same
// error, never a partial body.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "model/EnvelopeTree.hpp"
#include "model/LiteralRendering.hpp"
#include "model/ModelFixture.hpp"
#include "model/events/ZolCrashlyticsEvent.hpp"
#include "model/events/ZolIdentifyEvent.hpp"
#include "model/events/ZolTrackEvent.hpp"
#include "serialization/ZolJsonWriter.hpp"
#include "serialization/ZolSerializerModule.hpp"
#include "support/TreeRendering.hpp"
#include "zolsolutions/model/properties/ZolPropertiesRecords.hpp"

namespace {

using namespace zolsolutions;
using Json = nlohmann::ordered_json;
using Record = std::shared_ptr<const ZolPropertiesBase>;

const detail::ZolJson& json() {
    return detail::ZolSerializerModule::json();
}

// The tree rendering, as every body was rendered before it was written directly.
std::string renderedTree(const std::string& text) {
    return zoltest::renderTree(Json(text));
}

struct HostileText {
    std::string label;
    std::string text;
};

std::string allControlCharacters() {
    std::string text;
    for (char c = 0; c < 0x20; ++c) {
        text.push_back(c);
    }
    return text + "\x7F";
}

std::string largeText() {
    std::string text;
    for (int i = 0; i < 1024; ++i) {
        text += "frame #" + std::to_string(i) + " \"at\" C:\\kit\t\xC3\xA9\xE6\x97\xA5/\x01\n";
    }
    return text + "\xE6\x97";  // cut at the very end
}

std::vector<HostileText> hostileTexts() {
    return {
        {.label = "empty", .text = ""},
        {.label = "plain", .text = "document_front"},
        {.label = "control characters", .text = allControlCharacters()},
        {.label = "quotation marks and backslashes", .text = R"("\"\\ \\" "" \)"},
        {.label = "solidus and DEL", .text = "</script>\x7F"},
        {.label = "non-ASCII",
         .text = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
        {.label = "U+2028, U+2029, BOM",
         .text = "a\xE2\x80\xA8"
                 "b\xE2\x80\xA9\xEF\xBB\xBF"},
        {.label = "stray continuation bytes", .text = "\x80\xBF x \x80\x80\x80"},
        {.label = "bytes no character starts with", .text = "\xC0 \xC1 \xF5 \xF8 \xFE\xFF"},
        {.label = "cut sequences", .text = "\xC3 \xE2\x82 \xF0\x9F\x98 x\xE6"},
        {.label = "cut sequence before an escape", .text = "\xE2\x82\n\xF0\"\xC3\\"},
        {.label = "overlong forms", .text = "\xC0\xAF \xE0\x80\xAF \xF0\x80\x80\xAF \xC1\xBF"},
        {.label = "encoded surrogates",
         .text = "\xED\xA0\x80 \xED\xBF\xBF \xED\xA0\xBD\xED\xB8\x80"},
        {.label = "beyond U+10FFFF", .text = "\xF4\x90\x80\x80 \xF7\xBF\xBF\xBF"},
        {.label = "NUL inside", .text = std::string("a\0b", 3)},
        {.label = "reserved names", .text = "type"},
        {.label = "large, cut at the end", .text = largeText()},
    };
}

TEST(DirectEscaping, HostileTextsAreEscapedAsTheTreeRenderingEscapesThem) {
    for (const auto& c : hostileTexts()) {
        EXPECT_EQ(json().renderText(c.text), renderedTree(c.text)) << c.label;
    }
}

// Every text of one and two bytes, and every lead byte with every second byte before a choice of
// third and fourth bytes: all ways a sequence can be whole, cut, overlong or out of range.
TEST(DirectEscaping, EveryShortByteSequenceIsEscapedAsTheTreeRenderingEscapesIt) {
    const std::vector<unsigned char> tails = {0x00, 0x0A, '"',  '\\', 'A',  0x7F, 0x80,
                                              0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2,
                                              0xE0, 0xED, 0xF0, 0xF4, 0xF5, 0xFF};
    std::size_t mismatches = 0;
    const auto compare = [&](const std::string& text) {
        if (json().renderText(text) != renderedTree(text) && ++mismatches <= 10) {
            ADD_FAILURE() << "differs for bytes " << ::testing::PrintToString(text);
        }
    };
    for (int first = 0; first < 256; ++first) {
        compare(std::string(1, static_cast<char>(first)));
        for (int second = 0; second < 256; ++second) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            compare(pair);
            if (first < 0xC0) {
                continue;
            }
            for (const unsigned char third : tails) {
                compare(pair + static_cast<char>(third));
                if (first < 0xF0) {
                    continue;
                }
                for (const unsigned char fourth : tails) {
                    compare(pair + static_cast<char>(third) + static_cast<char>(fourth));
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

// The plain runs are found many bytes at a time, the last few bytes of a text included: one
// byte that needs care, at every position of texts up to 40 bytes long, among letters or among
// spaces (the byte just above the control characters), through the escaping routine and through
// the writer, which starts with no room here so that it grows on the way.
TEST(DirectEscaping, OneSpecialByteAtEveryPositionIsFoundInTextsOfEveryLength) {
    const std::string specials = {'"', '\\', '\x01', '\x1F', ' ', '\x7F', '\x80', '\xC3', '\xFF'};
    std::size_t mismatches = 0;
    for (const char filler : {'k', ' '}) {
        for (std::size_t length = 1; length <= 40; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                for (const char special : specials) {
                    std::string text(length, filler);
                    text[at] = special;
                    const std::string tree = renderedTree(text);
                    detail::ZolJsonWriter out(0);
                    out.beginObject();
                    out.anyMember(text, text);
                    out.member("k", text);
                    out.endObject();
                    const bool same =
                        json().renderText(text) == tree &&
                        std::move(out).text() == "{" + tree + ":" + tree + ",\"k\":" + tree + "}";
                    if (!same && ++mismatches <= 10) {
                        ADD_FAILURE() << "differs for " << ::testing::PrintToString(text);
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

// One record of each type with every text member, list element, map key and value and the
// body set to `text`; and the same record without its optional members.
#define ZOL_TEXT_Text text
#define ZOL_TEXT_TextList      \
    std::vector<std::string> { \
        text, "", text         \
    }
#define ZOL_TEST_MEMBER(Record, kind, name) ZOL_TEXT_##kind,
#define ZOL_TEST_RECORDS(Record, stem)                                                            \
    records.push_back(                                                                            \
        std::make_shared<Record>(ZOL_MEMBERS_OF_##Record(ZOL_TEST_MEMBER, Record) params, text)); \
    records.push_back(std::make_shared<Record>(                                                   \
        ZOL_MEMBERS_OF_##Record(ZOL_TEST_MEMBER, Record) std::nullopt, std::nullopt));

std::vector<Record> everyRecordHolding(const std::string& text) {
    const ZolRequestParams params{{text, text}, {"type", text}, {"platform", ""}, {"k", text}};
    std::vector<Record> records;
    ZOL_PROPERTIES_RECORDS(ZOL_TEST_RECORDS)
    return records;
}

class DirectWriting : public zoltest::ModelFixture {};

TEST_F(DirectWriting, EveryBodyIsTheTreeRenderingByteForByte) {
    for (const auto& c : hostileTexts()) {
        SCOPED_TRACE(c.label);
        detail::ZolPropertiesBaseModule::instance().update(c.text, c.text + "-client", c.text);
        for (const Record& record : everyRecordHolding(c.text)) {
            SCOPED_TRACE(record->serialName());
            const ZolTrackEvent track(c.text, c.text, ZolEvent::DOCUMENT_FRONT_CAPTURE_STARTED,
                                      ZolEventType::SDK_STEP, record);
            const std::string trackBody = track.toJson();
            EXPECT_EQ(trackBody, zoltest::renderTree(zoltest::envelopeTree(track)));
            EXPECT_EQ(trackBody, zoltest::literalToJson(track));

            const ZolCrashlyticsEvent crash(c.text, "", ZolEvent::CRASH, ZolEventType::CRASH,
                                            record, c.text);
            const std::string crashBody = crash.toJson();
            EXPECT_EQ(crashBody, zoltest::renderTree(zoltest::envelopeTree(crash)));
            EXPECT_EQ(crashBody, zoltest::literalToJson(crash));
        }
        const ZolIdentifyEvent identify(c.text, c.text, ZolEvent::IDENTIFY, ZolEventType::IDENTIFY);
        EXPECT_EQ(identify.toJson(), zoltest::renderTree(zoltest::envelopeTree(identify)));
        EXPECT_EQ(identify.toJson(), zoltest::literalToJson(identify));
    }
}

TEST_F(DirectWriting, TimestampsOnAWholeSecondAndFarFromNowAreWrittenAsTheTreeHasThem) {
    const Record record = std::make_shared<ZolErrorProperties>("E", "m");
    for (const double reading : {1714979289.0, 1714979289.0005, -62167219200.5, 253402300800.0,
                                 std::numeric_limits<double>::infinity()}) {
        setClock(reading);
        const ZolTrackEvent track("s", "p", ZolEvent::INTERNAL_ERROR, ZolEventType::SDK_ERROR,
                                  record);
        EXPECT_EQ(track.toJson(), zoltest::renderTree(zoltest::envelopeTree(track))) << reading;
    }
}

// What a rendering ends in: the text, or the type and message of what it threw.
struct Outcome {
    std::string text;
    std::string errorType;
    std::string errorMessage;

    bool operator==(const Outcome&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
        return out << "text '" << outcome.text << "', error " << outcome.errorType << " '"
                   << outcome.errorMessage << "'";
    }
};

Outcome outcomeOf(const std::function<std::string()>& render) {
    try {
        return {.text = render(), .errorType = "", .errorMessage = ""};
    } catch (const std::exception& error) {
        return {.text = "", .errorType = typeid(error).name(), .errorMessage = error.what()};
    }
}

TEST_F(DirectWriting, FailuresAreTheTreeRenderingsFailuresAndNothingIsWritten) {
    struct Case {
        std::string label;
        std::function<void()> arrange;
        std::string expectedErrorType;
    };
    const std::vector<Case> cases = {
        {.label = "no tracker constructed yet",
         .arrange = [] { detail::ZolPropertiesBaseModule::instance().resetForTesting(); },
         .expectedErrorType = typeid(ZolNotInitializedError).name()},
        {.label = "a clock reading that is not a number",
         .arrange = [] { setClock(std::nan("")); },
         .expectedErrorType = typeid(std::invalid_argument).name()},
        {.label = "no tracker and a broken clock: the identity is read first",
         .arrange =
             [] {
                 detail::ZolPropertiesBaseModule::instance().resetForTesting();
                 setClock(std::nan(""));
             },
         .expectedErrorType = typeid(ZolNotInitializedError).name()},
    };
    const Record record = std::make_shared<ZolAPIResponseProperties>(
        "/upload", "200", "350", "ok", ZolRequestParams{{"route", "front"}}, "{}");
    const ZolTrackEvent track("s", "p", ZolEvent::SDK_RESULT, ZolEventType::SDK_STEP, record);
    const ZolCrashlyticsEvent crash("s", "p", ZolEvent::CRASH, ZolEventType::CRASH,
                                    std::make_shared<ZolDefaultProperties>(), "trace");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.arrange();
        for (const ZolEventBase* envelope :
             {static_cast<const ZolEventBase*>(&track), static_cast<const ZolEventBase*>(&crash)}) {
            const Outcome direct = outcomeOf([&] { return envelope->toJson(); });
            EXPECT_EQ(direct, outcomeOf([&] {
                          return zoltest::renderTree(zoltest::envelopeTree(*envelope));
                      }));
            EXPECT_EQ(direct.errorType, c.expectedErrorType);
            EXPECT_TRUE(direct.text.empty());
        }
        // The identify body reads neither the identity nor the clock.
        const ZolIdentifyEvent identify("s", "p", ZolEvent::IDENTIFY, ZolEventType::IDENTIFY);
        EXPECT_EQ(outcomeOf([&] { return identify.toJson(); }).errorType, "");
        SetUp();
    }
}

}  // namespace
