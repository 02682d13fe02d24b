#include "platform/backends/curl/CurlTransfer.hpp"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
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

bool hasField(const MutableUrlRequest::HeaderFields& fields, std::string_view field) {
    return std::any_of(fields.begin(), fields.end(), [field](const auto& header) {
        return equalsIgnoringAsciiCase(header.first, field);
    });
}

// The lines curl is given for `fields`.
CurlStringList headerLines(const MutableUrlRequest::HeaderFields& fields) {
    CurlStringList lines;
    std::string line;
    for (const auto& [field, value] : fields) {
        const std::string_view trimmed = trimOptionalWhiteSpace(value);
        // "Name:" with nothing after it would make curl drop the header; "Name;" sends it empty.
        line.assign(field);
        if (trimmed.empty()) {
            line += ';';
        } else {
            line += ": ";
            line += trimmed;
        }
        lines.append(line.c_str());
    }
    // curl would otherwise add these on its own: a request carries the headers set and what HTTP
    // needs (Host, Content-Length), plus curl's "Accept: */*", as the platform's stack sends one.
    if (!hasField(fields, "Expect")) {
        lines.append("Expect:");
    }
    if (!hasField(fields, "Content-Type")) {
        lines.append("Content-Type:");
    }
    return lines;
}

}  // namespace

CurlTransfer::CurlTransfer() : easy_(curl_easy_init()) {
    if (!easy_) {
        throw std::bad_alloc();
    }
}

void CurlTransfer::prepare(MutableUrlRequest&& request,
                           std::shared_ptr<const TransferSettings> settings,
                           const TrustStore* systemTrust) {
    Kind kind{settings.get(), systemTrust, request.httpMethod(), isHttpsUrl(request.url().text()),
              request.httpBody().has_value()};
    const bool sameKind = kind_ && *kind_ == kind;
    // Unknown until every option below is set: a failure halfway makes the next use start over.
    kind_.reset();
    settings_ = std::move(settings);
    maxResponseBytes_ = settings_->configuration().maxResponseBytes;
    body_ = request.takeHttpBody();
    if (sameKind) {
        if (url_ != request.url().text()) {
            setUrl(request.url().text());
        }
        setMethodAndBody(kind.method);
    } else {
        curl_easy_reset(easy_.get());
        url_.clear();
        setEveryOption(request, systemTrust);
    }
    setHeaders(request.allHttpHeaderFields());
    kind_ = std::move(kind);
}

void CurlTransfer::setEveryOption(const MutableUrlRequest& request, const TrustStore* systemTrust) {
    CURL* easy = easy_.get();
    setOption(easy, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    setOption(easy, CURLOPT_NOSIGNAL, 1L);
    // The URL is sent as it was written: no dot segments removed, double slashes kept.
    setOption(easy, CURLOPT_PATH_AS_IS, 1L);
    setUrl(request.url().text());
    setOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    setOption(easy, CURLOPT_FOLLOWLOCATION, 1L);
    setOption(easy, CURLOPT_MAXREDIRS, kMaximumRedirects);
    // Never follow a redirect away from TLS.
    setOption(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    setOption(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::collect);
    setOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(this));
    setOption(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::countHeader);
    setOption(easy, CURLOPT_HEADERDATA, static_cast<void*>(this));
    setOption(easy, CURLOPT_PREREQFUNCTION, &CurlTransfer::beforeSending);
    setOption(easy, CURLOPT_PREREQDATA, static_cast<void*>(this));
    setMethodAndBody(request.httpMethod());
    setConnection(request.url().text());
    setTrust(systemTrust);
}

void CurlTransfer::setUrl(const std::string& url) {
    // Given only the text, curl parses it for every transfer and prints it back normalised, which
    // costs more than the rest of building the request. Parsed here once, with the flags the URL
    // was checked with, the handle only copies the parts. The text is set too: curl reports and
    // logs it as the request's URL.
    CurlUrlHandle parsed(curl_url());
    if (!parsed) {
        throw std::bad_alloc();
    }
    const CURLUcode code =
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), kCurlUrlParseFlags);
    if (code == CURLUE_OUT_OF_MEMORY) {
        throw std::bad_alloc();
    }
    if (code != CURLUE_OK) {
        throw std::runtime_error(std::string("The request could not be set up: ") +
                                 curl_url_strerror(code));
    }
    url_.clear();
    setOption(easy_.get(), CURLOPT_URL, url.c_str());
    setOption(easy_.get(), CURLOPT_CURLU, parsed.get());
    // Only now that curl points at the new handle may the old one go.
    parsedUrl_ = std::move(parsed);
    url_ = url;
}

void CurlTransfer::setMethodAndBody(const std::string& method) {
    CURL* easy = easy_.get();
    if (method == "HEAD") {
        // An answer to HEAD has no body to wait for, and a HEAD request carries none.
        setOption(easy, CURLOPT_NOBODY, 1L);
        return;
    }
    if (method == "GET" && !body_) {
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
    if (body_ || method == "POST") {
        if (!body_) {
            body_.emplace();
        }
        setOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_->size()));
        setOption(easy, CURLOPT_POSTFIELDS, body_->data());
    }
}

void CurlTransfer::setHeaders(const MutableUrlRequest::HeaderFields& fields) {
    // The library sets the same headers on every request of a kind: the list built for the
    // request before usually fits this one too.
    if (!headersBuiltFrom_ || *headersBuiltFrom_ != fields) {
        headersBuiltFrom_.reset();
        headers_ = headerLines(fields);
        headersBuiltFrom_ = fields;
    }
    setOption(easy_.get(), CURLOPT_HTTPHEADER, headers_.get());
}

void CurlTransfer::setConnection(const std::string& url) {
    CURL* easy = easy_.get();
    const TransferSettings& settings = *settings_;
    // HTTP/1.1 with keep-alive; the multi handle's connection cache reuses connections between
    // transfers whose settings below agree.
    setOption(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    setOption(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    setOption(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    setOption(easy, CURLOPT_CONNECT_TO, settings.connectTo());
    setOption(easy, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds());
    setOption(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    setOption(easy, CURLOPT_LOW_SPEED_TIME, settings.stallSeconds());
    setOption(easy, CURLOPT_TIMEOUT_MS, settings.deadlineMilliseconds());
    // An announced length over the cap fails before any byte of the body is taken.
    setOption(
        easy, CURLOPT_MAXFILESIZE_LARGE,
        static_cast<curl_off_t>(std::min<std::size_t>(maxResponseBytes_, kLargestAnnouncedLength)));
    // The proxy that curl would otherwise look up in the environment for every request. Only for
    // HTTPS: an HTTP request may be redirected to HTTPS, whose proxy curl then looks up itself.
    if (isHttpsUrl(url)) {
        setOption(easy, CURLOPT_PROXY, settings.proxy().httpsProxy.c_str());
        setOption(easy, CURLOPT_NOPROXY, settings.proxy().noProxy.c_str());
    }
}

void CurlTransfer::setTrust(const TrustStore* systemTrust) {
    CURL* easy = easy_.get();
    const SessionConfiguration& configuration = settings_->configuration();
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
    transfer->awaitingAnswer_ = false;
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

// Called before each request the transfer makes: the first, one after a redirect, and one that
// repeats the request because its kept-alive connection died before any answer came. curl makes
// that repetition on its own, and cannot tell a connection the server had closed before the
// request arrived from one the server closed after reading (and perhaps acting on) it. A request
// is never sent twice: the repetition is refused, and the task fails.
int CurlTransfer::beforeSending(void* self, char*, char*, int, int) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    if (transfer->awaitingAnswer_) {
        transfer->resendRefused_ = true;
        return CURL_PREREQFUNC_ABORT;
    }
    transfer->awaitingAnswer_ = true;
    return CURL_PREREQFUNC_OK;
}

DataTaskOutcome CurlTransfer::takeOutcome(CURLcode result) {
    if (resendRefused_) {
        return DataTaskOutcome::failure(
            "The network connection was lost before an answer came; the request was not sent "
            "again");
    }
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
    return DataTaskOutcome{std::exchange(received_, {}), std::make_shared<HttpUrlResponse>(status),
                           std::nullopt};
}

void CurlTransfer::reset() noexcept {
    // curl keeps a pointer to the body freed below; every request of a kind that sends a body
    // sets it again before the handle is used, and no other kind shares these options.
    // Whatever the last request held goes now, not when the handle is next used: an answer cut
    // off at the cap may have left a mebibyte behind.
    body_.reset();
    std::string().swap(received_);
    headerBytes_ = 0;
    tooLarge_ = false;
    awaitingAnswer_ = false;
    resendRefused_ = false;
    errorBuffer_.fill('\0');
}

}  // namespace zolsolutions::platform
