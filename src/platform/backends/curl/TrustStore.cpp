/*
 * Finds the certificate authorities that TLS servers are verified against.
 * TrustStoreLocations::system lists candidates in priority order: SSL_CERT_FILE and SSL_CERT_DIR,
 * then libcurl's built-in defaults, then fixed system paths. findTrustStore picks the first usable
 * bundle and, separately, the first usable directory; describeMissingTrustStore turns the same
 * lists into the error text.
 */
#include "platform/backends/curl/TrustStore.hpp"

#include <curl/curl.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace zolsolutions::platform {

namespace {

namespace fs = std::filesystem;

// A directory of a few hundred certificates is normal; one that never ends is not worth reading.
constexpr int kMaxDirectoryEntriesLooked = 4096;

void addIfSet(std::vector<std::string>& to, const char* value) {
    if (value != nullptr && *value != '\0') {
        to.emplace_back(value);
    }
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "5ad8a5d6.0": eight hex digits of the subject hash, a dot, a collision counter.
bool isHashedCertificateName(std::string_view name) {
    // Size 10 is the shortest name: eight hex digits, the dot and one counter digit, so "abc.0"
    // fails here.
    if (name.size() < 10 || name[8] != '.') {
        return false;
    }
    for (std::size_t i = 0; i < 8; ++i) {
        if (!isHexDigit(name[i])) {
            return false;
        }
    }
    for (std::size_t i = 9; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return false;
        }
    }
    return true;
}

bool isUsableBundle(const std::string& path) {
    std::error_code error;
    // On error file_size returns the all-ones value, which passes "> 0", so "!error" is what
    // rejects a file that cannot be sized; an empty file fails too.
    return fs::is_regular_file(path, error) && fs::file_size(path, error) > 0 && !error;
}

bool isUsableDirectory(const std::string& path) {
    std::error_code error;
    fs::directory_iterator entries(path, error);
    int looked = 0;
    // Only the first 4096 entries are looked at; a missing or unreadable path sets `error`, so the
    // loop never runs and the directory is unusable.
    for (; !error && entries != fs::directory_iterator() && looked < kMaxDirectoryEntriesLooked;
         entries.increment(error), ++looked) {
        if (isHashedCertificateName(entries->path().filename().string())) {
            return true;
        }
    }
    return false;
}

}  // namespace

TrustStoreLocations TrustStoreLocations::system() {
    TrustStoreLocations locations;
    addIfSet(locations.bundleFiles, std::getenv("SSL_CERT_FILE"));
    addIfSet(locations.certificateDirectories, std::getenv("SSL_CERT_DIR"));
    const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
    // The cainfo and capath fields exist only from this struct age on; older libcurl skips them.
    if (curl != nullptr && curl->age >= CURLVERSION_SEVENTH) {
        addIfSet(locations.bundleFiles, curl->cainfo);
        addIfSet(locations.certificateDirectories, curl->capath);
    }
    for (const char* file :
         {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt",
          "/etc/pki/ca-trust/extracted/pem/tls-ca-bundle.pem", "/etc/ssl/ca-bundle.pem",
          "/etc/ssl/cert.pem"}) {
        locations.bundleFiles.emplace_back(file);
    }
    for (const char* directory :
         {"/apex/com.android.conscrypt/cacerts", "/system/etc/security/cacerts", "/etc/ssl/certs",
          "/etc/pki/tls/certs"}) {
        locations.certificateDirectories.emplace_back(directory);
    }
    return locations;
}

std::optional<TrustStore> findTrustStore(const TrustStoreLocations& locations) {
    TrustStore found;
    for (const std::string& file : locations.bundleFiles) {
        if (isUsableBundle(file)) {
            found.bundleFile = file;
            break;
        }
    }
    for (const std::string& directory : locations.certificateDirectories) {
        if (isUsableDirectory(directory)) {
            found.certificateDirectory = directory;
            break;
        }
    }
    // Either half alone is enough, since curl can verify with a bundle or a directory.
    if (found.bundleFile.empty() && found.certificateDirectory.empty()) {
        return std::nullopt;
    }
    return found;
}

std::string describeMissingTrustStore(const TrustStoreLocations& locations) {
    std::string description =
        "The server cannot be verified: no trusted certificate authorities were found";
    std::string_view separator = " (looked for ";
    for (const auto* list : {&locations.bundleFiles, &locations.certificateDirectories}) {
        for (const std::string& place : *list) {
            description += separator;
            description += place;
            separator = ", ";
        }
    }
    // The separator becomes ", " only once a place was appended, so ")" closes only a list that
    // was opened; with both lists empty the text ends at "found".
    if (separator == ", ") {
        description += ")";
    }
    return description;
}

}  // namespace zolsolutions::platform
