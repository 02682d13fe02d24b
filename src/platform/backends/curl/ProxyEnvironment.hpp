#pragma once
// The proxy that the environment names for HTTPS requests, found the way libcurl finds it on its
// own: "https_proxy" (or "HTTPS_PROXY"), else "all_proxy" (or "ALL_PROXY"), with the hosts of
// "no_proxy" (or "NO_PROXY") going direct; an empty variable counts as unset. Read once and handed
// to curl explicitly, curl no longer reads the environment again for every request.

#include <string>

namespace zolsolutions::platform {

struct ProxyEnvironment {
    /// Empty: no proxy.
    std::string httpsProxy;
    /// curl's no-proxy list; empty: every host goes through the proxy.
    std::string noProxy;

    /// The process environment now.
    static ProxyEnvironment read();
};

}  // namespace zolsolutions::platform
