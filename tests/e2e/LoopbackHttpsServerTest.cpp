// The stand-in's HTTPS server seen from raw bytes: it records each request exactly as sent, keeps
// one connection for many requests, answers each request on it in order, and meets malformed or
// oversized input with a refusal or a closed connection, never a crash or a hang.

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/RawTlsClient.hpp"
#include "standin/LoopbackHttpsServer.hpp"
#include "standin/RequestFramer.hpp"

namespace {

using zolsolutions::standin::LoopbackHttpsServer;
using zolsolutions::standin::RecordedRequest;
using zolsolutions::standin::RequestFramer;
using zoltest::RawTlsClient;
using Headers = std::vector<std::pair<std::string, std::string>>;

/// A server that answers every POST and GET with the body it received.
class EchoServerTest : public ::testing::Test {
  protected:
    // Both methods match every target; a GET with no body is echoed as an empty body.
    EchoServerTest() {
        for (const char* method : {"GET", "POST"}) {
            server.on(method, ".*",
                      [](const RecordedRequest& request, httplib::Response& response) {
                          response.set_content(request.body, "text/plain");
                      });
        }
    }

    // A fresh connection on each call, trusting only the server's CA.
    RawTlsClient connect() { return RawTlsClient(server.port(), server.caFile()); }

    LoopbackHttpsServer server;
};

TEST_F(EchoServerTest, RecordsTheHeadAsSentAndTheBodyAsReceived) {
    // Mixed case, a repeated X-B, padding around "1" and an empty value test that names and order
    // are kept while values are trimmed.
    const std::string head =
        "POST /v1/track?x=%20 HTTP/1.1\r\nhost: a.example\r\nX-B:2\r\nx-a:  1 \r\nX-B: 3\r\n"
        "X-Empty:\r\nContent-Length: 5\r\nConnection: close\r\n\r\n";
    auto client = connect();

    client.send(head + "hello");
    const std::string answer = client.readToEnd();

    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
    EXPECT_NE(answer.find("\r\n\r\nhello"), std::string::npos) << answer;
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    const RecordedRequest& request = received[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v1/track?x=%20");
    const Headers expected{{"host", "a.example"},  {"X-B", "2"},    {"x-a", "1"},
                           {"X-B", "3"},           {"X-Empty", ""}, {"Content-Length", "5"},
                           {"Connection", "close"}};
    EXPECT_EQ(request.headers, expected) << "in wire order and spelling, the marker left out";
    // headBytes runs through the blank line that ends the head, not into the body.
    EXPECT_EQ(request.headBytes, head.size());
    EXPECT_EQ(request.body, "hello");
    // Counts every byte read from the socket: the head plus the 5 body bytes.
    EXPECT_EQ(server.bytesReceived(), head.size() + 5);
}

TEST_F(EchoServerTest, TakesAChunkedBodyAndAnswersAfterOneHundredContinue) {
    auto client = connect();

    // A chunk extension (;note=x) and a trailer, both of which must be dropped from the recorded
    // body.
    client.send(
        "POST /chunked HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n"
        "5\r\nhello\r\n6;note=x\r\n world\r\n0\r\nX-Trailer: t\r\n\r\n");
    // The connection stays open after a chunked request, so the read stops at the echoed body
    // rather than at a close.
    const std::string chunkedAnswer = client.readThrough("hello world");
    client.send(
        "POST /expect HTTP/1.1\r\nHost: a\r\nContent-Length: 4\r\nExpect: 100-continue\r\n"
        "Connection: close\r\n\r\n");
    // The body is sent only after the interim 100 response arrives, so this checks the server
    // sends it unprompted.
    const std::string goAhead = client.readThrough("\r\n\r\n");
    client.send("body");
    const std::string expectAnswer = client.readToEnd();

    EXPECT_EQ(chunkedAnswer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << chunkedAnswer;
    EXPECT_EQ(goAhead, "HTTP/1.1 100 Continue\r\n\r\n");
    EXPECT_EQ(expectAnswer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << expectAnswer;
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].body, "hello world") << "recorded without its chunk framing";
    EXPECT_EQ(received[1].body, "body");
}

TEST_F(EchoServerTest, AnswersRequestsSentTogetherOnOneConnectionInOrder) {
    auto client = connect();

    // The 5-byte body "first" is followed at once by the next request line. Only the last request
    // asks to close, which ends readToEnd.
    client.send(
        "POST /1 HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\n\r\nfirstGET /2 HTTP/1.1\r\n"
        "Host: a\r\n\r\nPOST /3 HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\n"
        "Connection: close\r\n\r\nthird");
    const std::string answers = client.readToEnd();

    const std::size_t first = answers.find("\r\n\r\nfirst");
    const std::size_t third = answers.find("\r\n\r\nthird");
    EXPECT_NE(first, std::string::npos) << answers;
    EXPECT_NE(third, std::string::npos) << answers;
    // The answers come back in the order the requests were sent.
    EXPECT_LT(first, third);
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(server.connectionCount(), 1u);
    const char* const targets[] = {"/1", "/2", "/3"};
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].target, targets[i]);
        EXPECT_EQ(received[i].connection, received[0].connection);
        EXPECT_EQ(received[i].remotePort, received[0].remotePort);
    }
}

// A real HTTP client with keep-alive must reuse one connection for all three POSTs.
TEST_F(EchoServerTest, KeepsOneConnectionForAClientThatReusesIt) {
    httplib::SSLClient client("127.0.0.1", server.port());
    client.set_ca_cert_path(server.caFile());
    client.enable_server_certificate_verification(true);
    client.set_keep_alive(true);

    for (const char* body : {"a", "bb", "ccc"}) {
        const auto result = client.Post("/v1/track", body, "text/plain");
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->body, body);
    }

    EXPECT_EQ(server.connectionCount(), 1u);
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST(LoopbackHttpsServerClose, SaysSoOnlyWhenTheClientAskedOrTheBodyEndsWithTheConnection) {
    LoopbackHttpsServer server;
    server.on("GET", "/until-closed", [](const RecordedRequest&, httplib::Response& response) {
        // This provider gives no length, so the body can end only with the connection; the answer
        // must say Connection: close and end right after abc.
        response.set_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
            sink.write("abc", 3);
            sink.done();
            return true;
        });
    });
    // An empty handler answers 200 with no body, leaving the connection open for the next request.
    server.on("GET", ".*", [](const RecordedRequest&, httplib::Response&) {});
    RawTlsClient client(server.port(), server.caFile());

    client.send("GET /kept HTTP/1.1\r\nHost: a\r\n\r\n");
    const std::string kept = client.readThrough("\r\n\r\n");
    client.send("GET /until-closed HTTP/1.1\r\nHost: a\r\n\r\n");
    const std::string untilClosed = client.readToEnd();

    EXPECT_EQ(kept.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << kept;
    EXPECT_EQ(kept.find("Connection: close"), std::string::npos) << kept;
    EXPECT_NE(untilClosed.find("\r\nConnection: close\r\n"), std::string::npos) << untilClosed;
    EXPECT_TRUE(untilClosed.ends_with("\r\n\r\nabc")) << untilClosed;
    // Both requests went over the same connection.
    EXPECT_EQ(server.connectionCount(), 1u);
}

struct RefusalCase {
    const char* label;
    std::string bytes;
    std::string answer;  // the status line, or "" when the connection is closed without one
};

// Reuses the echo fixture, so the follow-up request has a handler.
class RefusalTest : public EchoServerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, AnswersOrClosesAndGoesOnServingOthers) {
    const RefusalCase& c = GetParam();
    {
        auto client = connect();
        client.send(c.bytes);
        const std::string answer = client.readToEnd();
        // When nothing comes back, find returns npos, npos + 2 wraps to 1, and substr(0, 1) of an
        // empty string is "", which matches the close-only cases.
        EXPECT_EQ(answer.substr(0, answer.find("\r\n") + 2), c.answer) << answer;
    }
    // No refused request reaches the record.
    EXPECT_TRUE(server.requests().empty());

    auto next = connect();
    next.send("GET / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(next.readThrough("\r\n"), "HTTP/1.1 200 OK\r\n");
}

// HeadTooLarge is 81,920 header bytes with no line end, and EndlessChunkSizeLine is 81,920 zeros.
// The three chunk cases fail after the head and expect a close with no status line.
INSTANTIATE_TEST_SUITE_P(
    Malformed, RefusalTest,
    ::testing::Values(
        RefusalCase{"NotHttp", "hello\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
        RefusalCase{"BareLineFeeds", "GET / HTTP/1.1\nHost: a\n\n", "HTTP/1.1 400 Bad Request\r\n"},
        RefusalCase{"OtherVersion", "GET / HTTP/2.0\r\nHost: a\r\n\r\n",
                    "HTTP/1.1 400 Bad Request\r\n"},
        RefusalCase{"SpaceInTarget", "GET /a b HTTP/1.1\r\nHost: a\r\n\r\n",
                    "HTTP/1.1 400 Bad Request\r\n"},
        RefusalCase{"FoldedHeader", "GET / HTTP/1.1\r\nX-A: a\r\n b\r\n\r\n",
                    "HTTP/1.1 400 Bad Request\r\n"},
        RefusalCase{"SpaceBeforeColon", "GET / HTTP/1.1\r\nHost : a\r\n\r\n",
                    "HTTP/1.1 400 Bad Request\r\n"},
        RefusalCase{"TwoLengths",
                    "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n",
                    "HTTP/1.1 400 Bad Request\r\n"},
        RefusalCase{"LengthAndChunked",
                    "POST / HTTP/1.1\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n",
                    "HTTP/1.1 400 Bad Request\r\n"},
        RefusalCase{"OtherCoding", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n",
                    "HTTP/1.1 400 Bad Request\r\n"},
        RefusalCase{"SignedLength", "POST / HTTP/1.1\r\nContent-Length: +1\r\n\r\nx",
                    "HTTP/1.1 400 Bad Request\r\n"},
        RefusalCase{"LengthBeyondAnyNumber",
                    "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n",
                    "HTTP/1.1 400 Bad Request\r\n"},
        RefusalCase{"BodyTooLarge", "POST / HTTP/1.1\r\nContent-Length: 1000000000000\r\n\r\n",
                    "HTTP/1.1 413 Content Too Large\r\n"},
        RefusalCase{"HeadTooLarge", "GET / HTTP/1.1\r\nX-A: " + std::string(80 * 1024, 'a'),
                    "HTTP/1.1 431 Request Header Fields Too Large\r\n"},
        RefusalCase{"BadChunkSize",
                    "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n", ""},
        RefusalCase{"ChunkLongerThanSaid",
                    "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nhello\r\n0\r\n\r\n",
                    ""},
        RefusalCase{
            "EndlessChunkSizeLine",
            "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(80 * 1024, '0'),
            ""}),
    [](const auto& info) { return std::string(info.param.label); });

// The 2-byte body "ok" completes a valid request; the "junk" that follows is a malformed head,
// refused only after "ok" is answered.
TEST_F(EchoServerTest, AnswersTheRequestsBeforeAMalformedOneThenRefusesIt) {
    auto client = connect();

    client.send("POST /ok HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\nokjunk\r\n\r\n");
    const std::string answers = client.readToEnd();

    const std::size_t ok = answers.find("\r\n\r\nok");
    const std::size_t refused = answers.find("HTTP/1.1 400 Bad Request\r\n");
    EXPECT_NE(ok, std::string::npos) << answers;
    EXPECT_NE(refused, std::string::npos) << answers;
    EXPECT_LT(ok, refused);
    EXPECT_EQ(server.requests().size(), 1u);
}

// Passes if destroying the server returns while one connection sits idle after its answer and
// another never starts TLS.
TEST(LoopbackHttpsServerStop, ReturnsWithIdleAndSilentConnectionsOpen) {
    auto server = std::make_unique<LoopbackHttpsServer>();
    server->on("GET", ".*", [](const RecordedRequest&, httplib::Response&) {});
    RawTlsClient idle(server->port(), server->caFile());
    idle.send("GET / HTTP/1.1\r\nHost: a\r\n\r\n");
    EXPECT_EQ(idle.readThrough("\r\n"), "HTTP/1.1 200 OK\r\n");
    // A second connection that never starts its handshake.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    // A plain TCP socket on loopback, connected but sending nothing.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    server.reset();

    // Closed only after the server is gone, so the server had to stop with it still open.
    close(silent);
}

struct Framed {
    // Pieces are joined until one completes a request, so each entry is everything passed on for
    // that request.
    std::vector<std::string> passedOn;  // the bytes passed on for each request
    std::vector<std::pair<zolsolutions::standin::RequestKey, RecordedRequest>> requests;
    bool broken = false;
};

/// What a framer makes of `bytes` fed in pieces of `size` bytes.
Framed feedInPieces(std::string_view bytes, std::size_t size) {
    // Connection 7 and remote port 1234 must show up in every key and record; the 1024-byte limits
    // are far above these requests.
    RequestFramer framer(7, 1234, {.head = 1024, .body = 1024});
    Framed framed;
    std::string current;
    // substr clamps the last piece to what is left; feeding stops once the framer reports the
    // stream broken.
    for (std::size_t at = 0; at < bytes.size() && !framed.broken; at += size) {
        RequestFramer::Step step = framer.feed(bytes.substr(at, size));
        for (auto& piece : step.pieces) {
            current += piece.bytes;
            if (piece.completed) {
                framed.passedOn.push_back(std::exchange(current, {}));
                framed.requests.push_back(std::move(*piece.completed));
            }
        }
        framed.broken = step.broken;
    }
    return framed;
}

TEST(RequestFramer, SplitsTheSameWayHoweverTheBytesArrive) {
    const std::string bytes =
        "POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc"
        "POST /b HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nde\r\n1\r\nf\r\n0\r\n"
        "X-Trailer: t\r\n\r\n"
        "GET /c HTTP/1.1\r\n\r\n";
    // Each request gets a Zol-Standin-Request header of connection/index and Connection: close
    // after its request line; chunk framing is kept.
    const std::vector<std::string> marked{
        "POST /a HTTP/1.1\r\nZol-Standin-Request: 7/0\r\nConnection: close\r\nContent-Length: "
        "3\r\n\r\nabc",
        "POST /b HTTP/1.1\r\nZol-Standin-Request: 7/1\r\nConnection: close\r\nTransfer-Encoding: "
        "chunked\r\n\r\n"
        "2\r\nde\r\n1\r\nf\r\n0\r\n\r\n",
        "GET /c HTTP/1.1\r\nZol-Standin-Request: 7/2\r\nConnection: close\r\n\r\n"};
    const std::vector<std::pair<std::string, std::string>> targetsAndBodies{
        {"/a", "abc"}, {"/b", "def"}, {"/c", ""}};

    // Single bytes, 5-byte pieces and the whole stream at once must produce the same output.
    for (const std::size_t size : {std::size_t{1}, std::size_t{5}, bytes.size()}) {
        const Framed framed = feedInPieces(bytes, size);
        EXPECT_FALSE(framed.broken) << size;
        EXPECT_EQ(framed.passedOn, marked) << size << ": trailers are not passed on";
        ASSERT_EQ(framed.requests.size(), 3u) << size;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& [key, request] = framed.requests[i];
            // Indexes count 0, 1, 2 in arrival order on connection 7.
            EXPECT_EQ(key, (zolsolutions::standin::RequestKey{7, i}));
            EXPECT_EQ(request.target, targetsAndBodies[i].first) << size;
            EXPECT_EQ(request.body, targetsAndBodies[i].second) << size;
            EXPECT_EQ(request.connection, 7u);
            EXPECT_EQ(request.remotePort, 1234);
        }
    }
}

// Each feed is 108 bytes ("X-Long: " plus 100 'a'), so by the tenth feed, 1,080 bytes, the
// 1024-byte head limit is passed. The limit of 100 only bounds the loop.
TEST(RequestFramer, BoundsWhatItHoldsForAHeadThatNeverEnds) {
    RequestFramer framer(0, 1, {.head = 1024, .body = 1024});
    RequestFramer::Step step;
    for (int i = 0; i < 100 && !step.broken; ++i) {
        step = framer.feed("X-Long: " + std::string(100, 'a'));
    }
    EXPECT_TRUE(step.broken);
    EXPECT_EQ(step.refusal, 431);
    // Once broken, the framer stays broken, even for a valid request.
    EXPECT_TRUE(framer.feed("GET / HTTP/1.1\r\n\r\n").broken) << "nothing is read after it";
}

}  // namespace
