// A session that stops while the host still carries some of its requests: the host hears of each
// of them, no completion handler runs afterwards whatever the host then does with its replies,
// and a process exits promptly and cleanly with host requests outstanding on the shared session.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ChildRun.hpp"
#include "platform/CompletionProbe.hpp"
#include "platform/HeldHostRequests.hpp"

namespace {

using namespace std::chrono_literals;
using zolsolutions::platform::HostReply;
using zolsolutions::platform::HostRequest;
using zolsolutions::platform::HostResponse;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::UrlSession;
using zoltest::CompletionProbe;
using zoltest::HeldRequests;
using zoltest::requestFor;

HostResponse ok(std::string body) {
    HostResponse response;
    response.body = std::move(body);
    return response;
}

TEST(HostTransportStopTest, DestroyingTheSessionTellsTheHostAndCallsNoHandlerAfterwards) {
    HeldRequests held;
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, std::thread::id>> cancels;
    SessionConfiguration configuration = held.configuration();
    configuration.hostCancel = [&](std::uint64_t id) {
        std::lock_guard lock(mutex);
        cancels.push_back({id, std::this_thread::get_id()});
    };
    // Every handler below holds a copy, so the count of copies shows when they are released.
    auto lateCalls = std::make_shared<std::atomic<int>>(0);
    constexpr int kOutstanding = 3;
    std::set<std::uint64_t> outstandingIds;
    std::vector<HostReply> replies;
    {
        UrlSession session(configuration);
        // One request is answered before the stop: the host must not hear of it again.
        CompletionProbe answered;
        session.dataTaskWithRequest(requestFor("https://host/answered"), answered.handler(session))
            ->resume();
        auto [answeredRequest, answeredReply] = held.take();
        answeredReply(ok("in time"));
        ASSERT_EQ(answered.wait().data, "in time");

        for (int i = 0; i < kOutstanding; ++i) {
            session
                .dataTaskWithRequest(requestFor("https://host/" + std::to_string(i)),
                                     [lateCalls](auto, auto, auto) { ++*lateCalls; })
                ->resume();
            auto [request, reply] = held.take();
            outstandingIds.insert(request.id);
            replies.push_back(std::move(reply));
        }
    }

    std::set<std::uint64_t> cancelled;
    {
        std::lock_guard lock(mutex);
        for (const auto& [id, thread] : cancels) {
            EXPECT_TRUE(cancelled.insert(id).second) << "told twice of " << id;
            EXPECT_NE(thread, std::this_thread::get_id()) << "told on the destroying thread";
        }
    }
    EXPECT_EQ(cancelled, outstandingIds);
    EXPECT_EQ(lateCalls.use_count(), 1) << "handlers outlive their session in the host's replies";

    // The host answers anyway, from here and from another thread, or lets go unanswered.
    replies[0](ok("after the stop"));
    std::thread([reply = std::move(replies[1])] {
        HostResponse failed;
        failed.errorDescription = "cancelled by the host";
        reply(std::move(failed));
    }).join();
    replies.clear();

    EXPECT_EQ(*lateCalls, 0);
    std::lock_guard lock(mutex);
    EXPECT_EQ(cancels.size(), static_cast<std::size_t>(kOutstanding));
}

// What the child process leaves behind at exit. At namespace scope, so the replies are released
// only after the shared session, made during the test, is gone.
constexpr const char* kChildVariable = "ZOL_HOST_EXIT_CHILD";
constexpr const char* kHandlerCalled = "handler called";
constexpr const char* kCancelNotice = "cancel notice";
constexpr const char* kLeaving = "leaving with host requests outstanding";
constexpr int kChildRequests = 3;
std::mutex keptMutex;
std::condition_variable keptChanged;
std::vector<HostReply> keptReplies;

void leaveHostRequestsOutstanding() {
    SessionConfiguration configuration;
    configuration.hostTransport = [](HostRequest, HostReply reply) {
        {
            std::lock_guard lock(keptMutex);
            keptReplies.push_back(std::move(reply));
        }
        keptChanged.notify_all();
    };
    configuration.hostCancel = [](std::uint64_t id) {
        std::printf("%s %llu\n", kCancelNotice, static_cast<unsigned long long>(id));
        std::fflush(stdout);
    };
    zolsolutions::platform::configureSharedSession(std::move(configuration));
    auto& session = UrlSession::shared();
    for (int i = 0; i < kChildRequests; ++i) {
        session
            .dataTaskWithRequest(requestFor("https://host/" + std::to_string(i)),
                                 [](auto, auto, auto) {
                                     std::printf("%s\n", kHandlerCalled);
                                     std::fflush(stdout);
                                 })
            ->resume();
    }
    std::unique_lock lock(keptMutex);
    ASSERT_TRUE(keptChanged.wait_for(lock, 30s, [] {
        return keptReplies.size() == static_cast<std::size_t>(kChildRequests);
    })) << "the host transport was not handed every request";
    std::printf("%s\n", kLeaving);
    std::fflush(stdout);
}

// The child's parts. In an ordinary run of the suite they have nothing to do.
TEST(HostExitChild, ReturnsFromMain) {
    if (std::getenv(kChildVariable) == nullptr) {
        GTEST_SKIP() << "runs only as the child of HostExitTest";
    }
    leaveHostRequestsOutstanding();
}

TEST(HostExitChild, CallsExit) {
    if (std::getenv(kChildVariable) == nullptr) {
        GTEST_SKIP() << "runs only as the child of HostExitTest";
    }
    leaveHostRequestsOutstanding();
    std::exit(0);
}

struct ExitCase {
    const char* label;
    const char* childTest;
};

void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.label;
}

class HostExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(HostExitTest, IsPromptCleanTellsTheHostAndCallsNoHandler) {
    // Far below the 60 s deadline of the requests left behind, far above a normal exit.
    const zoltest::ChildResult child = zoltest::runChild(GetParam().childTest, kChildVariable, 20s);

    ASSERT_TRUE(child.exited) << "the child did not exit in time:\n" << child.output;
    ASSERT_TRUE(WIFEXITED(child.status)) << "the child ended abnormally:\n" << child.output;
    EXPECT_EQ(WEXITSTATUS(child.status), 0) << child.output;
    EXPECT_NE(child.output.find(kLeaving), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find(kHandlerCalled), std::string::npos) << child.output;
    std::size_t notices = 0;
    for (auto at = child.output.find(kCancelNotice); at != std::string::npos;
         at = child.output.find(kCancelNotice, at + 1)) {
        ++notices;
    }
    EXPECT_EQ(notices, static_cast<std::size_t>(kChildRequests)) << child.output;
}

INSTANTIATE_TEST_SUITE_P(Exits, HostExitTest,
                         ::testing::Values(ExitCase{.label = "ReturnFromMain",
                                                    .childTest = "HostExitChild.ReturnsFromMain"},
                                           ExitCase{.label = "Exit",
                                                    .childTest = "HostExitChild.CallsExit"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
