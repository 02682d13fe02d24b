/*
 * Copies one JSON value from the reader into compact text without recursion: it notes the reader's
 * depth before the value and pulls events until the depth falls back to it. A scalar therefore
 * takes one pass, and a container runs to its matching end. Whether a comma is written depends
 * only on the previous event and the current one.
 */
#include "serialization/ZolJsonCompactCopy.hpp"

namespace zolsolutions::detail {

namespace {

// True for the events after which a sibling needs a comma: scalars and container ends. A begin or
// a member name is followed directly by its content.
bool endsAValue(ZolJsonEvent event) {
    return event != ZolJsonEvent::kBeginObject && event != ZolJsonEvent::kBeginArray &&
           event != ZolJsonEvent::kMemberName;
}

}  // namespace

void appendCompactValue(ZolJsonPullReader& reader, const ZolJson& json, std::string& out) {
    const std::size_t outside = reader.depth();
    std::string decoded;
    bool first = true;
    // Never read on the first pass, because `first` short-circuits the test.
    ZolJsonEvent previous = ZolJsonEvent::kBeginArray;
    do {
        const ZolJsonEvent event = reader.next();
        const bool closing = event == ZolJsonEvent::kEndObject || event == ZolJsonEvent::kEndArray;
        // Example: [1,{"a":true}] gives '[' then 1, then ",{" (the previous event was a number),
        // then "a": and true with no comma (their previous events were a begin and a name), then
        // '}' and ']'.
        if (!first && !closing && endsAValue(previous)) {
            out.push_back(',');
        }
        switch (event) {
            case ZolJsonEvent::kBeginObject:
                out.push_back('{');
                break;
            case ZolJsonEvent::kEndObject:
                out.push_back('}');
                break;
            case ZolJsonEvent::kBeginArray:
                out.push_back('[');
                break;
            case ZolJsonEvent::kEndArray:
                out.push_back(']');
                break;
            case ZolJsonEvent::kMemberName:
            case ZolJsonEvent::kString:
                decoded.clear();
                reader.appendText(decoded);
                out += json.renderText(decoded);
                if (event == ZolJsonEvent::kMemberName) {
                    out.push_back(':');
                }
                break;
            case ZolJsonEvent::kNumber:
                out += reader.rawText();
                break;
            case ZolJsonEvent::kTrue:
                out += "true";
                break;
            case ZolJsonEvent::kFalse:
                out += "false";
                break;
            case ZolJsonEvent::kNull:
                out += "null";
                break;
            // Only reached when no value was left to read.
            case ZolJsonEvent::kEndOfText:
                return;
        }
        previous = event;
        first = false;
    } while (reader.depth() > outside);
}

}  // namespace zolsolutions::detail
