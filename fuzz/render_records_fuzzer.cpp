// Builds property records and envelopes from arbitrary bytes (texts that need not be UTF-8,
// lists, maps with repeated keys, any clock reading, an identity or none) and renders them. A
// crash, a hang, a leak, undefined behaviour, an unexpected exception or a body that a strict
// JSON reader refuses is a finding; so is a body written directly that differs from the same
// body built as a tree and rendered (other bytes, or another error), and a text escaped other
// than the tree rendering escapes it. What is written through the closed family must also read
// back to the same text.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "model/EnvelopeTree.hpp"
#include "model/events/ZolCrashlyticsEvent.hpp"
#include "model/events/ZolIdentifyEvent.hpp"
#include "model/events/ZolTrackEvent.hpp"
#include "model/properties/ZolPropertiesBaseModule.hpp"
#include "serialization/ZolClosedFamilySerializer.hpp"
#include "serialization/ZolSerializerModule.hpp"
#include "support/TreeRendering.hpp"
#include "util/ZolClock.hpp"
#include "zolsolutions/model/properties/ZolPropertiesRecords.hpp"
#include "zolsolutions/serialization/ZolSerializationError.hpp"

namespace {

using namespace zolsolutions;
using Json = nlohmann::ordered_json;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : provider_(data, size) {}

    std::string text() { return provider_.ConsumeRandomLengthString(256); }

    /// A text as long as the input allows, for the stack trace.
    std::string longText() { return provider_.ConsumeRandomLengthString(); }

    std::vector<std::string> list() {
        std::vector<std::string> list(provider_.ConsumeIntegralInRange<std::size_t>(0, 8));
        for (auto& element : list) {
            element = text();
        }
        return list;
    }

    std::optional<ZolRequestParams> params() {
        if (!provider_.ConsumeBool()) {
            return std::nullopt;
        }
        ZolRequestParams params(provider_.ConsumeIntegralInRange<std::size_t>(0, 8));
        for (auto& [key, value] : params) {
            // Short keys so that repeated keys turn up often.
            key = provider_.ConsumeRandomLengthString(2);
            value = text();
        }
        return params;
    }

    std::optional<std::string> body() {
        return provider_.ConsumeBool() ? std::optional<std::string>(text()) : std::nullopt;
    }

    std::size_t index(std::size_t count) {
        return provider_.ConsumeIntegralInRange<std::size_t>(0, count - 1);
    }

    ZolEvent event() {
        return static_cast<ZolEvent>(
            provider_.ConsumeIntegralInRange<std::size_t>(0, enumeratorCount<ZolEvent>() - 1));
    }

    double clockReading() { return provider_.ConsumeFloatingPoint<double>(); }

    bool flag() { return provider_.ConsumeBool(); }

    std::string rest() { return provider_.ConsumeRemainingBytesAsString(); }

  private:
    FuzzedDataProvider provider_;
};

// One way to build each record of the family, from its member table, in the family's order.
#define ZOL_FUZZED_Text text()
#define ZOL_FUZZED_TextList list()
#define ZOL_FUZZED_MEMBER(Record, kind, name) input.ZOL_FUZZED_##kind,
#define ZOL_FUZZED_RECORD(Record, stem)                                                       \
    [](Input& input) -> std::shared_ptr<const ZolPropertiesBase> {                            \
        return std::make_shared<Record>(                                                      \
            ZOL_MEMBERS_OF_##Record(ZOL_FUZZED_MEMBER, Record) input.params(), input.body()); \
    },

std::shared_ptr<const ZolPropertiesBase> fuzzedRecord(Input& input) {
    using Build = std::shared_ptr<const ZolPropertiesBase> (*)(Input&);
    static constexpr Build kBuilds[] = {ZOL_PROPERTIES_RECORDS(ZOL_FUZZED_RECORD)};
    return kBuilds[input.index(std::size(kBuilds))](input);
}

const detail::ZolJson& json() {
    return detail::ZolSerializerModule::json();
}

// Whatever the texts held, a body is one well-formed JSON document.
void requireStrictJson(const std::string& text) {
    require(Json::accept(text));
}

void checkRecord(const ZolPropertiesBase& record) {
    require(record == record);
    (void)record.hashCode();
    (void)record.toString();

    const Json element = record.toJsonElement();
    require(element.is_object() && !element.contains("type"));
    const std::string rendered = zoltest::renderTree(element);
    requireStrictJson(rendered);

    // Written through the family and read back, the record writes the same text again.
    const std::string familyText = zoltest::renderTree(detail::writeClosedFamily(record));
    requireStrictJson(familyText);
    const auto back = detail::readPropertiesFromClosedFamilyJson(familyText);
    require(back->serialName() == record.serialName());
    require(zoltest::renderTree(detail::writeClosedFamily(*back)) ==
            zoltest::renderTree(json().parse(familyText)));
}

// What a rendering ends in: the text, or the type and message of what it threw.
struct Outcome {
    std::string text;
    std::string errorType;
    std::string errorMessage;

    bool operator==(const Outcome&) const = default;
};

template <typename Render>
Outcome outcomeOf(Render render) {
    try {
        return {.text = render(), .errorType = "", .errorMessage = ""};
    } catch (const std::exception& error) {
        return {.text = "", .errorType = typeid(error).name(), .errorMessage = error.what()};
    }
}

// The body written directly and the body built as a tree and rendered: the same bytes, or the
// same error.
void checkDirectWriting(const ZolEventBase& envelope) {
    const Outcome direct = outcomeOf([&] { return envelope.toJson(); });
    require(direct ==
            outcomeOf([&] { return zoltest::renderTree(zoltest::envelopeTree(envelope)); }));
    if (direct.errorType.empty()) {
        requireStrictJson(direct.text);
    } else {
        // Only a missing identity and a clock reading that is not a number are refused.
        require(direct.errorType == typeid(ZolNotInitializedError).name() ||
                direct.errorType == typeid(std::invalid_argument).name());
    }
}

void checkEnvelopes(Input& input, const std::shared_ptr<const ZolPropertiesBase>& record) {
    const ZolEvent event = input.event();
    const ZolTrackEvent track(input.text(), input.text(), event, eventType(event), record);
    checkDirectWriting(track);
    (void)track.toString();
    (void)track.hashCode();
    const ZolCrashlyticsEvent crash(input.text(), input.text(), ZolEvent::CRASH,
                                    ZolEventType::CRASH, record, input.longText());
    checkDirectWriting(crash);
    require(crash == crash && !(crash == track));
    const ZolIdentifyEvent identify(input.text(), input.text(), ZolEvent::IDENTIFY,
                                    ZolEventType::IDENTIFY);
    checkDirectWriting(identify);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    auto& identity = detail::ZolPropertiesBaseModule::instance();
    if (input.flag()) {
        identity.update(input.text(), input.text(), input.text());
    } else {
        identity.resetForTesting();
    }
    const double reading = input.clockReading();
    detail::setClockForTesting([reading] { return reading; });

    const auto record = fuzzedRecord(input);
    checkEnvelopes(input, record);
    const std::string text = input.text();
    require(json().renderText(text) == zoltest::renderTree(Json(text)));
    try {
        checkRecord(*record);
    } catch (const ZolNotInitializedError&) {
        // Rendering without an identity is refused, as it must be.
    } catch (const std::invalid_argument&) {
        require(reading != reading);  // only a clock reading that is not a number is refused
    }

    // The same reader on arbitrary text: a record or a serialization error, nothing else.
    try {
        const auto read = detail::readPropertiesFromClosedFamilyJson(input.rest());
        require(*read == *read);
        (void)read->toString();
    } catch (const ZolSerializationError&) {
    }
    return 0;
}
