// What a server sends can cost neither unbounded memory nor unbounded time: an answer past the
// session's size cap is cut off as it arrives, and a request that a server keeps alive with a
// trickle of bytes ends at the session's deadline. Both end as transport failures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/CompletionProbe.hpp"
#include "platform/curl/HttpsSessionFixture.hpp"
#include "platform/curl/LoopbackSockets.hpp"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::UrlSession;
using zolsolutions::standin::LoopbackHttpsServer;
using zoltest::kDocumentBase;
using zoltest::perform;
using zoltest::requestFor;

// This is the cap shared by the size tests, and the too-large error text is expected to contain
// this number.
constexpr std::size_t kCap = 100'000;

// Routes the session to the loopback server and trusts its CA, with the given cap and deadline.
// The 60 s default keeps the deadline out of the way of the size tests.
SessionConfiguration limitedTo(const LoopbackHttpsServer& server, std::size_t maxResponseBytes,
                               std::chrono::milliseconds deadline = 60s) {
    SessionConfiguration configuration;
    configuration.connectTo = server.connectToRules();
    configuration.caFile = server.caFile();
    configuration.maxResponseBytes = maxResponseBytes;
    configuration.requestDeadline = deadline;
    return configuration;
}

// Writes `chunk` again and again for as long as the client reads.
void streamForever(httplib::Response& response, std::string chunk) {
    // The provider returns what sink.write returns, so it keeps writing until a write fails once
    // the client hangs up. The chunked stream itself never ends.
    response.set_chunked_content_provider(
        "application/json", [chunk = std::move(chunk)](std::size_t, httplib::DataSink& sink) {
            return sink.write(chunk.data(), chunk.size());
        });
}

enum class Delivery { AnnouncedLength, ChunkedWithoutEnd };

struct SizeCase {
    const char* label;
    Delivery delivery;
    std::size_t bodyBytes;  // for AnnouncedLength
    // Whether the whole body is expected, or a failure that names the cap.
    bool fits;
};

class ResponseSizeCapTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ResponseSizeCapTest, AnAnswerPastTheCapFailsAsTooLargeAndOneWithinArrivesWhole) {
    const SizeCase& c = GetParam();
    LoopbackHttpsServer server;
    // c is captured by reference; the parameter object outlives the server, which is local to this
    // test.
    server.on("GET", ".*", [&c](const auto&, httplib::Response& response) {
        if (c.delivery == Delivery::AnnouncedLength) {
            response.set_content(std::string(c.bodyBytes, 'x'), "application/json");
        } else {
            // 16 KiB chunks pass the cap on the seventh chunk (6 × 16 384 = 98 304, 7 × 16 384 =
            // 114 688). With no length announced, only the cap can end this transfer.
            streamForever(response, std::string(16 * 1024, 'x'));
        }
    });
    UrlSession session(limitedTo(server, kCap));

    const auto completion = perform(session, requestFor(kDocumentBase + "doc"));

    if (c.fits) {
        ASSERT_FALSE(completion.error) << completion.errorText();
        EXPECT_EQ(completion.data, std::string(c.bodyBytes, 'x'));
    } else {
        ASSERT_TRUE(completion.error);
        EXPECT_FALSE(completion.data);
        EXPECT_THAT(completion.errorText(), HasSubstr("too large"));
        EXPECT_THAT(completion.errorText(), HasSubstr(std::to_string(kCap)));
    }
}

// The three cases bracket the cap: exactly kCap bytes arrives whole, kCap + 1 fails, and an
// endless chunked body fails without any announced length. The name generator turns each label
// into the case's name.
INSTANTIATE_TEST_SUITE_P(Answers, ResponseSizeCapTest,
                         ::testing::Values(SizeCase{.label = "ExactlyTheCap",
                                                    .delivery = Delivery::AnnouncedLength,
                                                    .bodyBytes = kCap,
                                                    .fits = true},
                                           SizeCase{.label = "OneByteOverAnnounced",
                                                    .delivery = Delivery::AnnouncedLength,
                                                    .bodyBytes = kCap + 1,
                                                    .fits = false},
                                           SizeCase{.label = "EndlessChunks",
                                                    .delivery = Delivery::ChunkedWithoutEnd,
                                                    .bodyBytes = 0,
                                                    .fits = false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ResponseSizeCapTest, TheSessionStaysUsableAfterCuttingAnAnswerOff) {
    LoopbackHttpsServer server;
    server.on("GET", "/v1/huge", [](const auto&, httplib::Response& response) {
        streamForever(response, std::string(16 * 1024, 'x'));
    });
    server.on("GET", "/v1/small", [](const auto&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    UrlSession session(limitedTo(server, kCap));

    // Cutting off the endless answer must leave the session able to run the next request to the
    // same server.
    ASSERT_TRUE(perform(session, requestFor(kDocumentBase + "huge")).error);
    const auto next = perform(session, requestFor(kDocumentBase + "small"));

    ASSERT_FALSE(next.error) << next.errorText();
    EXPECT_EQ(next.data, "{}");
}

// Plain HTTP on loopback: header lines for as long as the client reads them, never a body.
class EndlessHeadersServer {
  public:
    // Waits up to 30 s for one connection and reads the request with a single recv. It then sends
    // the status line, followed by filler header lines, until a send fails.
    EndlessHeadersServer() {
        thread_ = std::thread([this] {
            if (!listener_.acceptOne(30s)) {
                return;
            }
            const int connection = listener_.lastAccepted();
            char request[4096];
            static_cast<void>(::recv(connection, request, sizeof request, 0));
            std::string head = "HTTP/1.1 200 OK\r\n";
            const std::string filler = "X-Filler: " + std::string(1000, 'h') + "\r\n";
            // MSG_NOSIGNAL turns a write to a hung-up connection into a failed send instead of
            // SIGPIPE, which would kill the test process. Each filler line is 10 + 1000 + 2 = 1012
            // bytes, so 99 of them after the 17-byte status line exceed 100 000.
            while (::send(connection, head.data(), head.size(), MSG_NOSIGNAL) > 0) {
                head = filler;
            }
        });
    }
    // The client hangs up once it has had enough, which ends the sending loop.
    ~EndlessHeadersServer() { thread_.join(); }
    int port() const { return listener_.port(); }

  private:
    zoltest::SilentTcpListener listener_;
    std::thread thread_;
};

TEST(ResponseSizeCapTest, EndlessHeadersFailAsTooLarge) {
    EndlessHeadersServer server;
    // Neither connectTo nor caFile is set, because plain HTTP to a literal loopback address needs
    // neither. Only the cap matters here.
    SessionConfiguration configuration;
    configuration.maxResponseBytes = kCap;
    UrlSession session(configuration);

    const auto completion =
        perform(session, requestFor("http://127.0.0.1:" + std::to_string(server.port()) + "/doc"));

    ASSERT_TRUE(completion.error);
    EXPECT_THAT(completion.errorText(), HasSubstr("too large"));
}

TEST(RequestDeadlineTest, AServerThatTricklesBytesIsCutOffAtTheDeadline) {
    LoopbackHttpsServer server;
    std::atomic<bool> released{false};
    // released is set once perform returns. The provider's next call then returns false, so the
    // server stops streaming and can shut down.
    server.on("GET", ".*", [&released](const auto&, httplib::Response& response) {
        // One byte every 100 ms never looks stalled, and never ends.
        response.set_chunked_content_provider("application/json",
                                              [&released](std::size_t, httplib::DataSink& sink) {
                                                  // At one byte per 100 ms, about 15 bytes arrive
                                                  // within the 1500 ms deadline, and no gap between
                                                  // bytes is ever long.
                                                  std::this_thread::sleep_for(100ms);
                                                  return !released && sink.write(" ", 1);
                                              });
    });
    UrlSession session(limitedTo(server, kCap, 1500ms));

    const auto completion = perform(session, requestFor(kDocumentBase + "doc"));
    // This lets the server's provider stop, so the server can be destroyed at the end of the test.
    released = true;

    ASSERT_TRUE(completion.error);
    EXPECT_FALSE(completion.data);
    EXPECT_THAT(completion.errorText(), HasSubstr("timed out"));
}

TEST(RequestDeadlineTest, AServerThatNeverAnswersIsCutOffAtTheDeadlineBeforeItStalls) {
    LoopbackHttpsServer server;
    std::atomic<bool> released{false};
    server.on("GET", ".*", [&released](const auto&, httplib::Response&) {
        // The handler holds the request for at most 300 × 100 ms = 30 s, and released cuts that
        // short once the client has given up.
        for (int i = 0; i < 300 && !released; ++i) {
            std::this_thread::sleep_for(100ms);
        }
    });
    // The session's stall time-out (60 s) would take far longer than the deadline.
    UrlSession session(limitedTo(server, kCap, 1s));

    const auto completion = perform(session, requestFor(kDocumentBase + "doc"));
    released = true;

    ASSERT_TRUE(completion.error);
    EXPECT_THAT(completion.errorText(), HasSubstr("timed out"));
}

}  // namespace
