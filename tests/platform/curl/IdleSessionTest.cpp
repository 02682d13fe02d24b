// A session with nothing in flight sleeps until work is posted: its worker takes no turn of its
// loop while idle (no periodic wakeup), yet wakes for every new task, for an interceptor's answer
// from another thread, and for curl's own timers while a request waits on a silent server. The
// windows below only give a periodic wakeup the chance to show; nothing is asserted about time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/CompletionProbe.hpp"
#include "platform/curl/HttpsSessionFixture.hpp"
#include "platform/curl/LoopbackSockets.hpp"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using zolsolutions::platform::HostReply;
using zolsolutions::platform::HostRequest;
using zolsolutions::platform::HostResponse;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::UrlSession;
using zolsolutions::standin::LoopbackHttpsServer;
using zoltest::CompletionProbe;
using zoltest::kDocumentBase;
using zoltest::perform;
using zoltest::requestFor;

// Longer than two periods of the one-second poll the worker used to wake for.
constexpr auto kIdleWindow = 2500ms;

SessionConfiguration reaching(const LoopbackHttpsServer& server) {
    SessionConfiguration configuration;
    configuration.connectTo = server.connectToRules();
    configuration.caFile = server.caFile();
    return configuration;
}

HostResponse answered(std::string body) {
    HostResponse response;
    response.body = std::move(body);
    return response;
}

TEST(IdleSessionTest, ASessionNeverUsedTakesOnlyItsFirstTurn) {
    UrlSession session;
    // The first turn takes what was posted before the thread ran: nothing here.
    for (int i = 0; i < 10'000 && session.workerTurns() == 0; ++i) {
        std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(kIdleWindow);
    EXPECT_EQ(session.workerTurns(), 1u);
}

TEST(IdleSessionTest, AfterAnAnswerTheWorkerSleepsUntilTheNextTaskAndThenWakes) {
    LoopbackHttpsServer server;
    server.on("GET", ".*", [](const auto&, httplib::Response& response) {
        response.set_content("OK", "text/plain");
    });
    UrlSession session(reaching(server));
    ASSERT_FALSE(perform(session, requestFor(kDocumentBase + "first")).error);
    // The handler ran in the worker's last turn; its kept-alive connection stays in the cache.
    const auto turns = session.workerTurns();

    std::this_thread::sleep_for(kIdleWindow);
    EXPECT_EQ(session.workerTurns(), turns) << "the worker woke with nothing in flight";

    const auto next = perform(session, requestFor(kDocumentBase + "second"));
    ASSERT_FALSE(next.error) << next.errorText();
    EXPECT_EQ(next.data, "OK");
    EXPECT_GT(session.workerTurns(), turns);
}

TEST(IdleSessionTest, AnInterceptorAnswerFromAnotherThreadWakesTheSleepingWorker) {
    std::promise<HostReply> held;
    SessionConfiguration configuration;
    configuration.hostTransport = [&held](HostRequest, HostReply reply) {
        held.set_value(std::move(reply));
    };
    UrlSession session(configuration);
    CompletionProbe probe;
    session.dataTaskWithRequest(requestFor(kDocumentBase + "doc"), probe.handler(session))
        ->resume();
    HostReply reply = held.get_future().get();
    // Still inside the turn that called the interceptor, which is counted already.
    const auto turns = session.workerTurns();

    std::this_thread::sleep_for(kIdleWindow);
    EXPECT_EQ(session.workerTurns(), turns) << "the worker woke while the answer was owed";
    std::thread([&reply] { reply(answered("late")); }).join();

    const auto completion = probe.wait();
    ASSERT_FALSE(completion.error) << completion.errorText();
    EXPECT_EQ(completion.data, "late");
}

TEST(IdleSessionTest, AfterIdlingARequestToASilentServerStillEndsAtItsDeadline) {
    zoltest::SilentTcpListener silent;
    SessionConfiguration configuration;
    configuration.requestDeadline = 700ms;
    UrlSession session(configuration);
    std::this_thread::sleep_for(kIdleWindow);

    // Nothing is posted while it waits: only curl's timer can end it.
    const auto completion =
        perform(session, requestFor("http://127.0.0.1:" + std::to_string(silent.port()) + "/x"));

    ASSERT_TRUE(completion.error);
    EXPECT_THAT(completion.errorText(), HasSubstr("timed out"));
}

// Every task below has to wake a worker that went to sleep after the one before, and tasks come
// from several threads at once: a wakeup lost between the worker's last look at its inbox and its
// wait would leave a task waiting forever, and its probe would give up.
TEST(IdleSessionTest, NoTaskIsLostBetweenTheWorkersLastLookAndItsWait) {
    SessionConfiguration configuration;
    configuration.hostTransport = [](HostRequest request, HostReply reply) {
        reply(answered(request.url));
    };
    UrlSession session(configuration);
    constexpr int kThreads = 4;
    constexpr int kTasksPerThread = 250;
    std::vector<std::thread> threads;
    std::vector<int> wrong(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTasksPerThread; ++i) {
                const std::string url = kDocumentBase + std::to_string(t) + "/" + std::to_string(i);
                try {
                    wrong[t] += perform(session, requestFor(url)).data != url;
                } catch (const std::exception&) {
                    ++wrong[t];  // never completed
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

}  // namespace
