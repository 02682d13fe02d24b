#include "model/featuretoggle/ZolFeatureToggleDocumentReader.hpp"

#include <cstdint>
#include <optional>
#include <string>

#include "model/featuretoggle/ZolFeatureToggleLevels.hpp"
#include "model/featuretoggle/ZolJsonReading.hpp"
#include "serialization/ZolJsonPullReader.hpp"
#include "zolsolutions/model/featuretoggle/ZolJsonDecodingError.hpp"

namespace zolsolutions::detail {

namespace {

/// What a member's value came to. Failures are kept, not thrown, because a later member of the
/// same name replaces the value, and because malformed text further on must win.
struct Outcome {
    enum class Failure : std::uint8_t { kNone, kMissing, kNotAnObject, kNotABoolean };
    Failure failure = Failure::kNone;
    bool answer = false;
    std::size_t level = 0;
    std::string_view found;

    std::string message() const {
        const ZolFeatureToggleLevel& at = kFeatureToggleLevels[level];
        switch (failure) {
            case Failure::kMissing:
                return missingFieldMessage(at.member, at.serialName, at.path);
            case Failure::kNotAnObject:
                return notAnObjectMessage(at.serialName, at.path, found);
            case Failure::kNotABoolean:
                return notABooleanMessage(at.member, at.serialName, at.memberPath, found);
            case Failure::kNone:
                break;
        }
        return {};
    }
};

std::string_view kindOf(ZolJsonEvent event) {
    switch (event) {
        case ZolJsonEvent::kBeginObject:
            return "an object";
        case ZolJsonEvent::kBeginArray:
            return "an array";
        case ZolJsonEvent::kString:
            return "a string";
        case ZolJsonEvent::kNumber:
            return "a number";
        case ZolJsonEvent::kTrue:
        case ZolJsonEvent::kFalse:
            return "a boolean";
        case ZolJsonEvent::kNull:
            return "null";
        default:
            return "an unexpected value";
    }
}

/// Reads a value that should be a true or false, skipping whatever else it is.
Outcome readBoolean(ZolJsonPullReader& reader) {
    const ZolJsonEvent event = reader.next();
    if (event == ZolJsonEvent::kTrue || event == ZolJsonEvent::kFalse) {
        Outcome answered;
        answered.answer = event == ZolJsonEvent::kTrue;
        return answered;
    }
    if (event == ZolJsonEvent::kBeginObject || event == ZolJsonEvent::kBeginArray) {
        reader.skipRestOfContainer();
    }
    return {.failure = Outcome::Failure::kNotABoolean,
            .level = kFeatureToggleAnswerLevel,
            .found = kindOf(event)};
}

/// Reads a value that should be the record of `level`. Recurses only along the three records
/// (never deeper than they are); every other value is skipped without recursion.
Outcome readRecord(ZolJsonPullReader& reader, std::size_t level) {
    const ZolJsonEvent event = reader.next();
    if (event != ZolJsonEvent::kBeginObject) {
        if (event == ZolJsonEvent::kBeginArray) {
            reader.skipRestOfContainer();
        }
        return {.failure = Outcome::Failure::kNotAnObject, .level = level, .found = kindOf(event)};
    }
    std::optional<Outcome> required;
    while (reader.next() == ZolJsonEvent::kMemberName) {
        if (!reader.textEquals(kFeatureToggleLevels[level].member)) {
            reader.skipValue();
        } else if (level == kFeatureToggleAnswerLevel) {
            required = readBoolean(reader);
        } else {
            required = readRecord(reader, level + 1);
        }
    }
    if (!required) {
        return {.failure = Outcome::Failure::kMissing, .level = level, .found = {}};
    }
    return *required;
}

}  // namespace

ZolFeatureToggleResponse readFeatureToggleDocument(std::string_view text) {
    Outcome outcome;
    try {
        ZolJsonPullReader reader(text);
        outcome = readRecord(reader, 0);
        reader.next();  // the end of the text, or a failure for what follows the document
    } catch (const ZolJsonSyntaxError& error) {
        throw ZolJsonDecodingError(std::string("Malformed JSON: ") + error.what());
    }
    if (outcome.failure != Outcome::Failure::kNone) {
        throw ZolJsonDecodingError(outcome.message());
    }
    return featureToggleRecord<ZolFeatureToggleResponse>(outcome.answer);
}

}  // namespace zolsolutions::detail

namespace zolsolutions {

ZolFeatureToggleResponse ZolFeatureToggleResponse::fromJson(std::string_view json) {
    return detail::readFeatureToggleDocument(json);
}

}  // namespace zolsolutions
