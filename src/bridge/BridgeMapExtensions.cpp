// toJsonObject for hosts: the map arrives, and the object leaves, as JSON text.
#include <stdexcept>
#include <string>

#include "bridge/BridgeCall.hpp"
#include "bridge/BridgeTexts.hpp"
#include "zolsolutions/util/ZolMapExtensions.hpp"
#include "zolsolutions/zolsolutions.h"

extern "C" {

char* ZolSolutionsZolMapExtensionsKt_toJsonObject(const char* json) {
    using namespace zolsolutions::detail;
    return bridgeCall(__func__, static_cast<char*>(nullptr), [&] {
        const std::string text = requiredText(json, "json");
        try {
            return copyOut(zolsolutions::toJsonObjectText(text));
        } catch (const std::invalid_argument& error) {
            // A text that is no object is the caller's argument error, shown as it is.
            throw BridgeArgumentError(error.what());
        }
    });
}

}  // extern "C"
