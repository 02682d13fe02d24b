// `zol crash`: one crash report; stdout and the exit status tell what onFinished said.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tool/StandInFixture.hpp"
#include "tool/ToolExpectations.hpp"
#include "tool/ToolProcess.hpp"

namespace {

using ::testing::HasSubstr;
using zolsolutions::ZolFeatureToggleEvent;
using zolsolutions::standin::SwitchState;
using zoltest::kAnalyticsUrl;
using zoltest::withTimestampChecked;

// A tab, quotes, a backslash, non-ASCII text and no final newline, sent byte for byte.
const std::string kStackTrace = "java.lang.Error: \"bäd\" \\ path\n\tat Main.main(Main.kt:1)";
// This is the same trace as it must appear inside a JSON string. Quotes and the backslash are
// escaped, the newline and tab become \n and \t, and the non-ASCII letter is kept as it is.
const std::string kEscapedStackTrace =
    R"(java.lang.Error: \"bäd\" \\ path\n\tat Main.main(Main.kt:1))";

struct CrashCase {
    const char* label;
    SwitchState crashSwitch;
    int exitCode;
    const char* out;
    std::size_t requests;
};

// gtest prints the label instead of dumping the case's bytes when naming a failed case.
void PrintTo(const CrashCase& c, std::ostream* out) {
    *out << c.label;
}

class CrashTest : public zoltest::StandInTest, public ::testing::WithParamInterface<CrashCase> {};

// "--stack-trace-file -" makes the tool read the trace from stdin, which runTool's second argument
// feeds.
TEST_P(CrashTest, ReadsTheTraceFromStdinAndExitsWithTheOutcome) {
    const CrashCase& c = GetParam();
    standIn.setSwitch(ZolFeatureToggleEvent::CRASHLYTICS, c.crashSwitch);

    const auto result = zoltest::runTool(
        pointedAtStandIn({"crash", "--stack-trace-file", "-", "--person", "p-2"}), kStackTrace);

    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(result.out, c.out);
    const auto requests = standIn.requests();
    ASSERT_EQ(requests.size(), c.requests);
    // Only the On case reaches a second request. It must be the track POST with the crash
    // credential, and its body's fields must come in this order. withTimestampChecked replaces the
    // real timestamp with "<timestamp>".
    if (c.requests == 2) {
        EXPECT_EQ(requests[1].method + " " + zolsolutions::standin::requestUrl(requests[1]),
                  "POST " + kAnalyticsUrl + "track");
        EXPECT_EQ(requests[1].header("Authorization"), "Basic " + zoltest::kCrashCredential);
        EXPECT_EQ(withTimestampChecked(requests[1].body),
                  R"({"sessionId":"zol-cli-session","userId":"p-2","event":"crash",)"
                  R"("eventType":"crash","properties":{"platform":"native_android",)"
                  R"("clientId":"zol-cli","personId":"p-2","timestamp":"<timestamp>"},)"
                  R"("stackTrace":")" +
                      kEscapedStackTrace + R"("})");
    }
    zoltest::expectNoCredential(result);
}

// Exit status and stdout follow the switch. On gives 0 and "true". Off gives 1 and "false".
// Missing gives 1 and no output at all.
INSTANTIATE_TEST_SUITE_P(
    Switch, CrashTest,
    ::testing::Values(CrashCase{.label = "On",
                                .crashSwitch = SwitchState::On,
                                .exitCode = 0,
                                .out = "true\n",
                                .requests = 2},
                      CrashCase{.label = "Off",
                                .crashSwitch = SwitchState::Off,
                                .exitCode = 1,
                                .out = "false\n",
                                .requests = 1},
                      // onFinished is never called: no value to print, the failure on stderr.
                      CrashCase{.label = "Missing",
                                .crashSwitch = SwitchState::Missing,
                                .exitCode = 1,
                                .out = "",
                                .requests = 1}),
    [](const auto& info) { return std::string(info.param.label); });

using CrashSourcesTest = zoltest::StandInTest;

TEST_F(CrashSourcesTest, InlineTextAndAFileAreSentUnchanged) {
    // The process id in the file name keeps concurrent runs from writing the same file. Binary
    // mode keeps the trace's bytes as they are.
    const std::string path =
        ::testing::TempDir() + "zol-crash-trace-" + std::to_string(getpid()) + ".txt";
    std::ofstream(path, std::ios::binary) << kStackTrace;
    const std::vector<std::vector<std::string>> sources{
        {"--stack-trace", kStackTrace},
        {"--stack-trace-file", path},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source[0]);
        standIn.clear();
        std::vector<std::string> arguments{"crash"};
        arguments.insert(arguments.end(), source.begin(), source.end());
        const auto result = zoltest::runTool(pointedAtStandIn(arguments));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, "true\n");
        const auto requests = standIn.requests();
        ASSERT_EQ(requests.size(), 2u);
        // Inline text and a file must both give the same escaped trace in the body.
        EXPECT_THAT(requests[1].body, HasSubstr(R"("stackTrace":")" + kEscapedStackTrace + "\"}"));
    }
    std::remove(path.c_str());
}

// The cases are no trace, both sources at once, a file that does not exist, a directory, and
// "--stack-trace" with no value. Each must exit 2 with one "zol crash: " line on stderr and
// nothing on stdout.
TEST_F(CrashSourcesTest, AMissingOrDoubledTraceIsRefusedBeforeAnythingIsSent) {
    const std::vector<std::vector<std::string>> cases{
        {},
        {"--stack-trace", "a", "--stack-trace-file", "-"},
        {"--stack-trace-file", "/nonexistent/trace.txt"},
        {"--stack-trace-file", "/"},
        {"--stack-trace"},
    };
    for (const auto& flags : cases) {
        std::vector<std::string> arguments{"crash"};
        arguments = pointedAtStandIn(arguments);
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        const auto result = zoltest::runTool(arguments);
        EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(flags);
        EXPECT_THAT(result.err, ::testing::StartsWith("zol crash: "));
        // The only newline being the last character means stderr holds exactly one line.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // Checking once after all cases shows that none of them sent anything.
    EXPECT_TRUE(standIn.requests().empty());
}

}  // namespace
