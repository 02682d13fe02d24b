#pragma once
// Where the system keeps the certificate authorities it trusts. Linux distributions keep a PEM
// bundle file and a hashed directory; Android keeps only the directory, on its system partition.
// Nothing is assumed: a location counts only when it is there and holds something.

#include <optional>
#include <string>
#include <vector>

namespace zolsolutions::platform {

/// What a transfer verifies servers against. Either may be empty, not both.
struct TrustStore {
    std::string bundleFile;            // PEM certificates in one file
    std::string certificateDirectory;  // one file per certificate, named by subject hash
};

/// Places to look, best first.
struct TrustStoreLocations {
    std::vector<std::string> bundleFiles;
    std::vector<std::string> certificateDirectories;

    /// SSL_CERT_FILE and SSL_CERT_DIR when set, libcurl's built-in defaults, then the usual
    /// places of Debian, Fedora, openSUSE, Alpine and Android.
    static TrustStoreLocations system();
};

/// The first bundle file that is a non-empty regular file and the first directory that holds
/// at least one hashed certificate name ("5ad8a5d6.0"); nullopt when neither exists.
std::optional<TrustStore> findTrustStore(const TrustStoreLocations& locations);

/// The transfer failure for a system without any trusted authority, naming where it looked.
std::string describeMissingTrustStore(const TrustStoreLocations& locations);

}  // namespace zolsolutions::platform
