// The URL session's knobs for tests and tools: connect-to rules and the trusted CA bundle.
#include <sys/stat.h>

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
        zolsolutions::platform::SessionConfiguration configuration;
        configuration.connectTo = requiredTexts(connectTo, connectToCount, "connectTo");
        configuration.caFile = optionalText(caFile).value_or("");
        if (!configuration.caFile.empty()) {
            requireReadableFile(configuration.caFile);
        }
        zolsolutions::platform::configureSharedSession(std::move(configuration));
        return true;
    });
}

}  // extern "C"
