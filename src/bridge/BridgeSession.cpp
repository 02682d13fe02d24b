// The URL session's settings a C host may change: connect-to rules, the trusted CA bundle and the
// request deadline. Each call changes only what it names.
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "bridge/BridgeCall.hpp"
#include "bridge/BridgeTexts.hpp"
#include "zolsolutions/platform/UrlSession.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

using namespace zolsolutions::detail;

// A bundle that cannot be read would fail every later request with a transport error; saying so
// now points at the cause. A directory opens as a stream too, and fails only when read.
void requireReadableFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw BridgeArgumentError("caFile '" + path + "' cannot be opened for reading");
    }
    std::fclose(file);
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        throw BridgeArgumentError("caFile '" + path + "' is a directory, not a bundle");
    }
}

}  // namespace

extern "C" {

bool ZolSolutions_configureSharedSession(const char* const* connectTo, size_t connectToCount,
                                         const char* caFile) {
    return bridgeCall(__func__, false, [&] {
        auto rules = requiredTexts(connectTo, connectToCount, "connectTo");
        auto bundle = optionalText(caFile).value_or("");
        if (!bundle.empty()) {
            requireReadableFile(bundle);
        }
        // Only what this call names changes: a host transport stays installed.
        zolsolutions::platform::updateSharedSession([&](auto& configuration) {
            configuration.connectTo = std::move(rules);
            configuration.caFile = std::move(bundle);
        });
        return true;
    });
}

bool ZolSolutions_setRequestDeadline(std::int64_t milliseconds) {
    return bridgeCall(__func__, false, [&] {
        if (milliseconds <= 0) {
            throw BridgeArgumentError("milliseconds must be more than 0, not " +
                                      std::to_string(milliseconds));
        }
        zolsolutions::platform::updateSharedSession([&](auto& configuration) {
            configuration.requestDeadline = std::chrono::milliseconds(milliseconds);
        });
        return true;
    });
}

}  // extern "C"
