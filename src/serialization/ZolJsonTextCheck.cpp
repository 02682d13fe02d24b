#include "serialization/ZolJsonTextCheck.hpp"

#include "serialization/ZolJsonPullReader.hpp"

namespace zolsolutions::detail {

void checkJsonText(std::string_view text, std::size_t maxDepth) {
    ZolJsonPullReader reader(text, maxDepth);
    reader.skipValue();
    reader.next();  // the end of the text, or a failure for what follows the value
}

bool isWellFormedJsonText(std::string_view text, std::size_t maxDepth) {
    try {
        checkJsonText(text, maxDepth);
        return true;
    } catch (const ZolJsonSyntaxError&) {
        return false;
    }
}

}  // namespace zolsolutions::detail
