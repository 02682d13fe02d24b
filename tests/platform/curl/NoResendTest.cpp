// A request goes out once. When a kept-alive connection dies after the server has read a request
// and before it answers, curl on its own would send the request again on a new connection; the
// server may have acted on the first copy already (an analytics event counted twice), so the
// task fails instead, and the session stays usable.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/CompletionProbe.hpp"
#include "platform/curl/LoopbackSockets.hpp"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::UrlSession;
using zoltest::perform;
using zoltest::requestFor;

// Plain HTTP on loopback. Counts every whole request it reads; answers each with 200 "OK" and
// keeps the connection, except the request numbered `hangUpOn` (from 1), after which it closes
// the connection without a word.
class HangingUpServer {
  public:
    explicit HangingUpServer(int hangUpOn)
        : listener_(zoltest::listenOnLoopback(port_)), hangUpOn_(hangUpOn) {
        thread_ = std::thread([this] { serve(); });
    }
    ~HangingUpServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    HangingUpServer(const HangingUpServer&) = delete;
    HangingUpServer& operator=(const HangingUpServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v1/track"; }
    int requestsRead() const { return requestsRead_; }

  private:
    // One connection at a time, as a client sending one request after another uses them.
    void serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 50) != 1) {
                continue;
            }
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection >= 0) {
                converse(connection);
                close(connection);
            }
        }
    }

    void converse(int connection) {
        std::string pending;
        while (!stop_) {
            if (!readRequest(connection, pending)) {
                return;
            }
            if (++requestsRead_ == hangUpOn_) {
                shutdown(connection, SHUT_RDWR);
                return;
            }
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK";
            if (::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) {
                return;
            }
        }
    }

    // Takes one request (head and Content-Length body) off the front of `pending`, reading more
    // as needed; false when the client went away or the server is stopping.
    bool readRequest(int connection, std::string& pending) {
        for (;;) {
            const auto headEnd = pending.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                std::size_t bodyLength = 0;
                const auto field = pending.find("Content-Length: ");
                if (field != std::string::npos && field < headEnd) {
                    bodyLength = std::strtoul(pending.c_str() + field + 16, nullptr, 10);
                }
                const std::size_t requestLength = headEnd + 4 + bodyLength;
                if (pending.size() >= requestLength) {
                    pending.erase(0, requestLength);
                    return true;
                }
            }
            pollfd readable{connection, POLLIN, 0};
            if (stop_ || poll(&readable, 1, 50) < 0) {
                return false;
            }
            if (readable.revents == 0) {
                continue;
            }
            char bytes[4096];
            const ssize_t received = ::recv(connection, bytes, sizeof bytes, 0);
            if (received <= 0) {
                return false;
            }
            pending.append(bytes, static_cast<std::size_t>(received));
        }
    }

    int port_ = 0;  // set while listener_ is made: declared before it
    int listener_;
    const int hangUpOn_;
    std::atomic<int> requestsRead_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct RequestCase {
    const char* label;
    const char* method;
    std::optional<std::string> body;
};

void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.label;
}

class NoResendTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(NoResendTest, ARequestReadButNeverAnsweredOnAKeptConnectionIsNotSentAgain) {
    HangingUpServer server(/*hangUpOn=*/2);
    UrlSession session(SessionConfiguration{});
    const auto request = [&] {
        auto built = requestFor(server.url());
        built.setHttpMethod(GetParam().method);
        if (GetParam().body) {
            built.setHttpBody(*GetParam().body);
        }
        return built;
    };

    const auto first = perform(session, request());
    ASSERT_FALSE(first.error) << first.errorText();
    const auto second = perform(session, request());

    ASSERT_TRUE(second.error) << "status " << second.status();
    EXPECT_THAT(second.errorText(), HasSubstr("connection was lost"));
    EXPECT_EQ(server.requestsRead(), 2) << "the unanswered request went out a second time";

    const auto third = perform(session, request());
    EXPECT_FALSE(third.error) << "the session stays usable: " << third.errorText();
    EXPECT_EQ(server.requestsRead(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, NoResendTest,
    ::testing::Values(
        RequestCase{.label = "post", .method = "POST", .body = R"({"event":"sdk_result"})"},
        RequestCase{.label = "get", .method = "GET", .body = std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
