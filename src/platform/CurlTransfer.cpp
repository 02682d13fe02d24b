#include "platform/CurlTransfer.hpp"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/RequestSyntax.hpp"

namespace zolsolutions::platform {

namespace {

// The platform's own HTTP stack stops following after this many redirects.
constexpr long kMaximumRedirects = 16;

// However small the body's cap, an ordinary answer's headers must still fit.
constexpr std::size_t kLeastHeaderBytes = 64 * 1024;

// curl_off_t is signed; a cap beyond it announces nothing curl could compare against.
constexpr std::size_t kLargestAnnouncedLength =
    static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max());

template <typename Value>
void setOption(CURL* easy, CURLoption option, Value value) {
    const CURLcode code = curl_easy_setopt(easy, option, value);
    if (code == CURLE_OUT_OF_MEMORY) {
        throw std::bad_alloc();
    }
    if (code != CURLE_OK) {
        throw std::runtime_error(std::string("The request could not be set up: ") +
                                 curl_easy_strerror(code));
    }
}

bool hasField(const MutableUrlRequest& request, std::string_view field) {
    return request.valueForHttpHeaderField(field).has_value();
}

}  // namespace

CurlTransfer::CurlTransfer(const MutableUrlRequest& request,
                           const SessionConfiguration& configuration, const TransferLimits& limits,
                           const TrustStore* systemTrust)
    : easy_(curl_easy_init()), maxResponseBytes_(configuration.maxResponseBytes) {
    if (!easy_) {
        throw std::bad_alloc();
    }
    CURL* easy = easy_.get();
    setOption(easy, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    setOption(easy, CURLOPT_NOSIGNAL, 1L);
    setOption(easy, CURLOPT_URL, request.url().text().c_str());
    // The URL is sent as it was written: no dot segments removed, double slashes kept.
    setOption(easy, CURLOPT_PATH_AS_IS, 1L);
    setOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    setOption(easy, CURLOPT_FOLLOWLOCATION, 1L);
    setOption(easy, CURLOPT_MAXREDIRS, kMaximumRedirects);
    // Never follow a redirect away from TLS.
    setOption(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    setOption(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::collect);
    setOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(this));
    setOption(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::countHeader);
    setOption(easy, CURLOPT_HEADERDATA, static_cast<void*>(this));
    setMethodAndBody(request);
    setHeaders(request);
    setConnection(configuration, limits);
    setTrust(configuration, systemTrust);
}

void CurlTransfer::setMethodAndBody(const MutableUrlRequest& request) {
    CURL* easy = easy_.get();
    const std::string& method = request.httpMethod();
    const bool hasBody = request.httpBody().has_value();
    if (hasBody) {
        body_ = *request.httpBody();
    }
    if (method == "HEAD") {
        // An answer to HEAD has no body to wait for, and a HEAD request carries none.
        setOption(easy, CURLOPT_NOBODY, 1L);
        return;
    }
    if (method == "GET" && !hasBody) {
        setOption(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    // POST goes through curl's own POST so that redirects treat it as the platform does (a 303
    // turns it into a GET); every other method text is sent exactly as written.
    if (method == "POST") {
        setOption(easy, CURLOPT_POST, 1L);
    } else {
        setOption(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (hasBody || method == "POST") {
        setOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        setOption(easy, CURLOPT_POSTFIELDS, body_.data());
    }
}

void CurlTransfer::setHeaders(const MutableUrlRequest& request) {
    for (const auto& [field, value] : request.allHttpHeaderFields()) {
        const std::string_view trimmed = trimOptionalWhiteSpace(value);
        // "Name:" with nothing after it would make curl drop the header; "Name;" sends it empty.
        const std::string line =
            trimmed.empty() ? field + ";" : field + ": " + std::string(trimmed);
        headers_.append(line.c_str());
    }
    // curl would otherwise add these on its own: a request carries the headers set and what HTTP
    // needs (Host, Content-Length), plus curl's "Accept: */*", as the platform's stack sends one.
    if (!hasField(request, "Expect")) {
        headers_.append("Expect:");
    }
    if (!hasField(request, "Content-Type")) {
        headers_.append("Content-Type:");
    }
    setOption(easy_.get(), CURLOPT_HTTPHEADER, headers_.get());
}

void CurlTransfer::setConnection(const SessionConfiguration& configuration,
                                 const TransferLimits& limits) {
    CURL* easy = easy_.get();
    // HTTP/1.1 with keep-alive; the multi handle's connection cache reuses connections between
    // transfers whose settings below agree.
    setOption(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    setOption(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    setOption(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!configuration.caFile.empty()) {
        setOption(easy, CURLOPT_CAINFO, configuration.caFile.c_str());
    }
    for (const std::string& rule : configuration.connectTo) {
        connectTo_.append(rule.c_str());
    }
    setOption(easy, CURLOPT_CONNECT_TO, connectTo_.get());
    setOption(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connectTimeout.count()));
    setOption(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    setOption(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallTimeout.count()));
    // A server that trickles bytes never stalls; the deadline ends it all the same. Zero would
    // mean "no limit" to curl, so the shortest deadline is one millisecond.
    const auto deadline =
        std::max<std::chrono::milliseconds::rep>(configuration.requestDeadline.count(), 1);
    setOption(easy, CURLOPT_TIMEOUT_MS,
              static_cast<long>(std::min<std::chrono::milliseconds::rep>(
                  deadline, std::numeric_limits<long>::max())));
    // An announced length over the cap fails before any byte of the body is taken.
    setOption(
        easy, CURLOPT_MAXFILESIZE_LARGE,
        static_cast<curl_off_t>(std::min<std::size_t>(maxResponseBytes_, kLargestAnnouncedLength)));
}

void CurlTransfer::setTrust(const SessionConfiguration& configuration,
                            const TrustStore* systemTrust) {
    CURL* easy = easy_.get();
    // Always set both, so that no built-in default slips in beside what was chosen here.
    const char* bundle = nullptr;
    const char* directory = nullptr;
    if (!configuration.caFile.empty()) {
        bundle = configuration.caFile.c_str();
    } else if (systemTrust != nullptr) {
        bundle = systemTrust->bundleFile.empty() ? nullptr : systemTrust->bundleFile.c_str();
        directory = systemTrust->certificateDirectory.empty()
                        ? nullptr
                        : systemTrust->certificateDirectory.c_str();
    }
    setOption(easy, CURLOPT_CAINFO, bundle);
    setOption(easy, CURLOPT_CAPATH, directory);
}

std::size_t CurlTransfer::collect(char* bytes, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const std::size_t length = size * count;
    if (length > transfer->maxResponseBytes_ - transfer->received_.size()) {
        transfer->tooLarge_ = true;
        return 0;  // curl then fails the transfer with a write error
    }
    try {
        transfer->received_.append(bytes, length);
    } catch (...) {
        return 0;
    }
    return length;
}

std::size_t CurlTransfer::countHeader(char*, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const std::size_t length = size * count;
    // Counted over every answer of the transfer, redirects included: curl keeps headers while
    // it follows them, so endless header lines would cost memory like an endless body.
    const std::size_t budget = std::max(transfer->maxResponseBytes_, kLeastHeaderBytes);
    if (length > budget - transfer->headerBytes_) {
        transfer->tooLarge_ = true;
        return 0;
    }
    transfer->headerBytes_ += length;
    return length;
}

DataTaskOutcome CurlTransfer::takeOutcome(CURLcode result) {
    if (tooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
        return DataTaskOutcome::failure("The answer was too large: it exceeds the limit of " +
                                        std::to_string(maxResponseBytes_) + " bytes");
    }
    if (result != CURLE_OK) {
        std::string detail(errorBuffer_.data());
        while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) {
            detail.pop_back();
        }
        return DataTaskOutcome::failure(detail.empty() ? curl_easy_strerror(result) : detail);
    }
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    return DataTaskOutcome{std::move(received_), std::make_shared<HttpUrlResponse>(status),
                           std::nullopt};
}

}  // namespace zolsolutions::platform
