#pragma once
// One request over the network: an easy handle set up from a request and the session's
// configuration, and the answer it collects. Lives on the worker thread only.
//
// A transfer is reused for request after request (see CurlTransferPool): reset() forgets
// everything of the request. The options stay on the handle, as curl keeps them between the
// transfers of one handle: the next request of the same kind (same settings, trust, method,
// scheme) sets only what differs (the URL, the body, the headers) instead of starting over from
// curl_easy_reset. The library sends the same kind of request again and again, and this is most
// of what it would otherwise repeat per event.

#include <curl/curl.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/DataTaskCompletion.hpp"
#include "platform/MutableUrlRequest.hpp"
#include "platform/backends/curl/CurlHandles.hpp"
#include "platform/backends/curl/TransferSettings.hpp"
#include "platform/backends/curl/TrustStore.hpp"

namespace zolsolutions::platform {

class CurlTransfer {
  public:
    /// A fresh easy handle. Throws std::bad_alloc when curl gives none.
    CurlTransfer();

    // curl keeps pointers into this object (body, error buffer, received bytes): it stays put.
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    /// Sets the handle up for `request`, which must have passed findRequestFault; its body moves
    /// in. `systemTrust` is what servers are verified against unless the configuration names a
    /// CA file; null: no authority at all, so no TLS server can be verified. Call on a new or a
    /// reset transfer. Throws std::runtime_error (with a description for the task's error) when
    /// curl refuses a setting, std::bad_alloc when out of memory; reset() makes it usable again.
    void prepare(MutableUrlRequest&& request, std::shared_ptr<const TransferSettings> settings,
                 const TrustStore* systemTrust);

    CURL* easy() const noexcept { return easy_.get(); }

    /// What the task ends with, once curl reports `result` for this transfer. Call once per
    /// request: the received bytes move into the outcome.
    DataTaskOutcome takeOutcome(CURLcode result);

    /// Forgets the request and frees what it held; the options stay for a request of the same
    /// kind. The handle must not be in a multi handle.
    void reset() noexcept;

    /// Lets go of the settings the handle was set up with; the next request sets every option
    /// afresh. The handle must not be in a multi handle.
    void forgetSettings() noexcept {
        kind_.reset();
        settings_.reset();
    }

  private:
    /// What the options set outside the request's URL, body and headers depend on.
    struct Kind {
        const TransferSettings* settings = nullptr;
        const TrustStore* systemTrust = nullptr;
        std::string method;
        bool https = false;
        bool hasBody = false;
        bool operator==(const Kind&) const = default;
    };

    void setEveryOption(const MutableUrlRequest& request, const TrustStore* systemTrust);
    void setUrl(const std::string& url);
    void setMethodAndBody(const std::string& method);
    void setHeaders(const MutableUrlRequest::HeaderFields& fields);
    void setConnection(const std::string& url);
    void setTrust(const TrustStore* systemTrust);
    static std::size_t collect(char* bytes, std::size_t size, std::size_t count, void* self);
    static std::size_t countHeader(char* bytes, std::size_t size, std::size_t count, void* self);
    static int beforeSending(void* self, char* peerIp, char* localIp, int peerPort, int localPort);

    CurlEasyHandle easy_;
    // The list and the fields it was built from; nullopt until built.
    CurlStringList headers_;
    std::optional<MutableUrlRequest::HeaderFields> headersBuiltFrom_;
    // Kept while the transfer waits in the pool: `kind_` points into it.
    std::shared_ptr<const TransferSettings> settings_;
    // What the handle's options were last set up for; nullopt when they are unknown (new handle,
    // or a setup that failed halfway).
    std::optional<Kind> kind_;
    // The URL the handle was last set up for, and curl's parsed form of it, which curl reads
    // (CURLOPT_CURLU) for as long as the handle is set up for that URL.
    std::string url_;
    CurlUrlHandle parsedUrl_;
    std::optional<std::string> body_;
    std::string received_;
    std::size_t maxResponseBytes_ = 0;
    std::size_t headerBytes_ = 0;
    bool tooLarge_ = false;
    // A request went out and no byte of an answer has come back since.
    bool awaitingAnswer_ = false;
    // curl wanted to send the request again after its connection died unanswered.
    bool resendRefused_ = false;
    std::array<char, CURL_ERROR_SIZE> errorBuffer_{};
};

}  // namespace zolsolutions::platform
