// Process exit with a request still in flight: the shared session's worker is stopped and joined
// during static destruction, the request is abandoned without calling its handler, and the
// process exits normally and promptly. Run in a child process, as exit is the point.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ChildRun.hpp"
#include "platform/CompletionProbe.hpp"
#include "platform/curl/LoopbackSockets.hpp"
#include "standin/SelfSignedCertificate.hpp"

namespace {

using namespace std::chrono_literals;

constexpr const char* kChildVariable = "ZOL_PLATFORM_EXIT_CHILD";
constexpr const char* kHandlerCalled = "handler called";
// Far below the 60 s a stalled request would take to fail, far above a normal exit.
constexpr auto kExitDeadline = 20s;

// The child's part. In an ordinary run of the suite it has nothing to do.
TEST(ExitChild, LeavesARequestInFlightToASilentServer) {
    if (std::getenv(kChildVariable) == nullptr) {
        GTEST_SKIP() << "runs only as the child of ExitWithRequestInFlight";
    }
    // Never destroyed: the connection must stay open, and silent, while the process exits.
    static auto* silent = new zoltest::SilentTcpListener();
    // A CA of its own keeps the request off the machine's trust store, which may be missing.
    // Made before the shared session, it is removed only after the session is gone.
    static const zolsolutions::standin::SelfSignedCertificate trusted;
    zolsolutions::platform::configureSharedSession({{}, trusted.caFile(), {}});
    auto& session = zolsolutions::platform::UrlSession::shared();
    session
        .dataTaskWithRequest(
            zoltest::requestFor("https://127.0.0.1:" + std::to_string(silent->port()) + "/x"),
            [](auto, auto, auto) { std::printf("%s\n", kHandlerCalled); })
        ->resume();
    ASSERT_TRUE(silent->acceptOne(30s)) << "the request never connected";
}

TEST(ExitTest, ExitWithRequestInFlightIsPromptCleanAndCallsNoHandler) {
    const zoltest::ChildResult child = zoltest::runChild(
        "ExitChild.LeavesARequestInFlightToASilentServer", kChildVariable, kExitDeadline);
    ASSERT_TRUE(child.exited) << "the child did not exit within the deadline:\n" << child.output;
    ASSERT_TRUE(WIFEXITED(child.status)) << "the child ended abnormally:\n" << child.output;
    EXPECT_EQ(WEXITSTATUS(child.status), 0) << child.output;
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find(kHandlerCalled), std::string::npos) << child.output;
}

}  // namespace
