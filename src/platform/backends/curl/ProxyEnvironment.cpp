#include "platform/backends/curl/ProxyEnvironment.hpp"

#include <cstdlib>
#include <initializer_list>

namespace zolsolutions::platform {

namespace {

// The first of the variables that is set to something; curl treats an empty one as unset.
std::string firstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

}  // namespace

ProxyEnvironment ProxyEnvironment::read() {
    ProxyEnvironment found;
    found.httpsProxy = firstSet({"https_proxy", "HTTPS_PROXY"});
    if (found.httpsProxy.empty()) {
        found.httpsProxy = firstSet({"all_proxy", "ALL_PROXY"});
    }
    found.noProxy = firstSet({"no_proxy", "NO_PROXY"});
    return found;
}

}  // namespace zolsolutions::platform
