// A host transport: the host's own HTTP stack carries every request of the library, as a phone
// app's URLSession or OkHttp does (the library is then built without libcurl). The stack here is
// libcurl's easy interface, one thread per request: the transport function only hands the
// request over and returns, and the thread answers through `reply` when the exchange ends.
//
// Run against the local stand-in of both services: `zol serve` prints its connect-to rules and
// its CA file; pass them as ZOL_CONNECT_TO (the rules, comma-separated) and ZOL_CA_FILE. TLS,
// routing and trust are the stack's business, so here it is the stack that uses them.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include <zolsolutions/ZolSolutions.hpp>
#include <zolsolutions/platform/UrlSession.hpp>

namespace {

using zolsolutions::platform::HostReply;
using zolsolutions::platform::HostRequest;
using zolsolutions::platform::HostResponse;

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

void append(HeaderList& list, const std::string& line) {
    if (curl_slist* longer = curl_slist_append(list.get(), line.c_str())) {
        list.release();
        list.reset(longer);
    }
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The host's HTTP stack. Its threads are joined when it is destroyed.
class CurlHttpStack {
  public:
    CurlHttpStack(std::vector<std::string> connectTo, std::string caFile)
        : connectTo_(std::move(connectTo)), caFile_(std::move(caFile)) {}
    ~CurlHttpStack() {
        std::lock_guard lock(mutex_);
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    // The transport function: called on the library's thread, so it must not block.
    void send(HostRequest request, HostReply reply) {
        std::lock_guard lock(mutex_);
        threads_.emplace_back([this, request = std::move(request), reply = std::move(reply)] {
            reply(exchange(request));
        });
    }

  private:
    HostResponse exchange(const HostRequest& request) const {
        HostResponse response;
        EasyHandle easy(curl_easy_init(), curl_easy_cleanup);
        HeaderList headers(nullptr, curl_slist_free_all);
        HeaderList routes(nullptr, curl_slist_free_all);
        if (!easy) {
            response.errorDescription = "no curl handle";
            return response;
        }
        for (const auto& [name, value] : request.headers) {
            append(headers, name + ": " + value);
        }
        for (const std::string& rule : connectTo_) {
            append(routes, rule);
        }
        std::string body;
        curl_easy_setopt(easy.get(), CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy.get(), CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
        if (request.body) {
            curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body->size()));
            curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, request.body->data());
        }
        curl_easy_setopt(easy.get(), CURLOPT_CONNECT_TO, routes.get());
        if (!caFile_.empty()) {
            curl_easy_setopt(easy.get(), CURLOPT_CAINFO, caFile_.c_str());
        }
        // The library gives up on the request then anyway.
        curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS,
                         static_cast<long>(request.timeLeft.count()));
        curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);

        if (const CURLcode result = curl_easy_perform(easy.get()); result != CURLE_OK) {
            response.errorDescription = curl_easy_strerror(result);
            return response;
        }
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &response.statusCode);
        response.body = std::move(body);
        return response;
    }

    const std::vector<std::string> connectTo_;
    const std::string caFile_;
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

class Progress {
  public:
    void completed(std::exception_ptr error) {
        std::lock_guard lock(mutex_);
        ++completions_;
        failed_ = failed_ || error != nullptr;
        changed_.notify_all();
    }
    bool waitFor(int count) {
        std::unique_lock lock(mutex_);
        const bool inTime = changed_.wait_for(lock, std::chrono::seconds(60),
                                              [&] { return completions_ >= count; });
        return inTime && !failed_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int completions_ = 0;
    bool failed_ = false;
};

std::vector<std::string> rulesFromEnvironment() {
    std::vector<std::string> rules;
    std::istringstream list(std::getenv("ZOL_CONNECT_TO") ? std::getenv("ZOL_CONNECT_TO") : "");
    for (std::string rule; std::getline(list, rule, ',');) {
        rules.push_back(rule);
    }
    return rules;
}

}  // namespace

int main() {
    using namespace zolsolutions;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const char* caFile = std::getenv("ZOL_CA_FILE");
    auto stack = std::make_shared<CurlHttpStack>(rulesFromEnvironment(), caFile ? caFile : "");

    platform::updateSharedSession([&](platform::SessionConfiguration& configuration) {
        configuration.hostTransport = [stack](HostRequest request, HostReply reply) {
            stack->send(std::move(request), std::move(reply));
        };
    });

    auto progress = std::make_shared<Progress>();
    auto done = [progress](std::exception_ptr error) { progress->completed(error); };
    {
        ZolTracker tracker("session-42", ZolPlatform::NATIVE_ANDROID, "client-7", "person-9");
        tracker.sendEvent(ZolEvent::START_SDK, std::make_shared<ZolDefaultProperties>(), done);
        tracker.sendEvent(ZolEvent::CAPTURE_SCREEN_OPENED, std::make_shared<ZolDefaultProperties>(),
                          done);
    }
    const bool delivered = progress->waitFor(2);

    // Uninstalled before the stack goes: nothing reaches it after this.
    platform::updateSharedSession([](platform::SessionConfiguration& configuration) {
        configuration.hostTransport = nullptr;
    });
    stack.reset();
    curl_global_cleanup();
    if (!delivered) {
        std::cerr << "host_transport: not every report went out\n";
        return 1;
    }
    std::cout << "host_transport: 2 events sent through the host's own HTTP stack\n";
    return 0;
}
