// Which thread runs completion handlers, and that each runs exactly once, however many tasks are
// started from however many threads, the session's own thread included.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/curl/HttpsSessionFixture.hpp"

namespace {

using zolsolutions::platform::DataTaskCompletionHandler;
using zolsolutions::platform::MutableUrlRequest;
using zoltest::Completion;
using zoltest::CompletionProbe;
using zoltest::HttpsSessionTest;
using zoltest::kAnalyticsBase;
using zoltest::requestFor;

TEST_F(HttpsSessionTest, ManyTasksFromManyThreadsEachCompleteOnceOnTheSessionThread) {
    // The server echoes each body back behind "echo:", so every completion's data can be matched
    // to the index that was sent as its body.
    server.on("POST", ".*", [](const auto& request, httplib::Response& response) {
        response.set_content("echo:" + request.body, "text/plain");
    });
    constexpr int kThreads = 4;
    constexpr int kTasksPerThread = 6;
    // There is one probe per task, at index t * kTasksPerThread + i. With 4 threads of 6 tasks
    // that makes 24 probes, and thread 2's fourth task (i = 3) uses probe 15.
    std::vector<CompletionProbe> probes(kThreads * kTasksPerThread);
    std::vector<std::thread::id> callers;
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value because the loop variable moves on before the thread runs.
            // probes and the session are shared by reference, and each thread writes only its own
            // slice of probes.
            threads.emplace_back([&, t] {
                for (int i = 0; i < kTasksPerThread; ++i) {
                    const int index = t * kTasksPerThread + i;
                    auto request = requestFor(kAnalyticsBase + "track");
                    request.setHttpMethod("POST");
                    request.setHttpBody(std::to_string(index));
                    session()
                        .dataTaskWithRequest(std::move(request), probes[index].handler(session()))
                        ->resume();
                }
            });
        }
        // Each id is read before join, because a joined std::thread no longer reports the id it
        // ran on.
        for (auto& thread : threads) {
            callers.push_back(thread.get_id());
            thread.join();
        }
    }

    std::set<std::thread::id> completionThreads;
    // Waiting in index order is enough: each wait blocks only on its own task, whatever order the
    // tasks finish in.
    for (std::size_t index = 0; index < probes.size(); ++index) {
        const Completion completion = probes[index].wait();
        ASSERT_FALSE(completion.error) << completion.errorText();
        EXPECT_EQ(completion.data, "echo:" + std::to_string(index));
        EXPECT_TRUE(completion.onSessionThread);
        completionThreads.insert(completion.thread);
    }
    // One more round trip: a second call for any task would have been made by now.
    ASSERT_FALSE(send(requestFor(kAnalyticsBase + "track")).error);
    // Each probe counts its handler calls, so a duplicate call that came before the extra round
    // trip would show here as 2.
    for (const auto& probe : probes) {
        EXPECT_EQ(probe.calls(), 1);
    }
    // A single id across all 24 completions means one thread ran every handler. The checks that
    // follow show it is neither the test thread nor any caller.
    ASSERT_EQ(completionThreads.size(), 1u);
    EXPECT_NE(*completionThreads.begin(), std::this_thread::get_id());
    for (const auto& caller : callers) {
        EXPECT_NE(*completionThreads.begin(), caller);
    }
    // The server should have received the 24 tracked requests plus the one extra round trip.
    EXPECT_EQ(server.requests().size(), probes.size() + 1);
}

TEST_F(HttpsSessionTest, AHandlerMayStartTheNextTaskFromTheSessionThread) {
    answerAll("GET");
    answerAll("POST");
    constexpr int kChain = 5;
    CompletionProbe last;
    // startLink calls itself through the captured std::function, so it must be declared before the
    // lambda is assigned to it.
    std::function<void(int)> startLink = [&](int link) {
        auto request = requestFor(kAnalyticsBase + "link" + std::to_string(link));
        DataTaskCompletionHandler handler;
        if (link + 1 == kChain) {
            handler = last.handler(session());
        } else {
            // Every link but the last starts the next one from inside its own handler, so links 1
            // to 4 are resumed on the session thread. With kChain = 5, only link 4 carries the
            // probe.
            handler = [&, link](auto, auto, auto) { startLink(link + 1); };
        }
        session().dataTaskWithRequest(std::move(request), std::move(handler))->resume();
    };

    startLink(0);

    const Completion completion = last.wait();
    ASSERT_FALSE(completion.error) << completion.errorText();
    EXPECT_TRUE(completion.onSessionThread);
    const auto received = server.requests();
    // Five requests, the last to link4, show that the chain ran to its end rather than stalling
    // once a handler started a task.
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kChain));
    EXPECT_EQ(received.back().target, "/v1/link" + std::to_string(kChain - 1));
}

TEST_F(HttpsSessionTest, ResumingTwiceStartsTheTaskOnce) {
    answerAll("GET");
    CompletionProbe probe;
    auto task = session().dataTaskWithRequest(requestFor(kAnalyticsBase + "once"),
                                              probe.handler(session()));
    task->resume();
    // The second resume is on a task that is already running and must not start it again.
    task->resume();
    ASSERT_FALSE(probe.wait().error);
    // The barrier completes after any stray second run would have. Two requests received means
    // "once" went out once.
    ASSERT_FALSE(send(requestFor(kAnalyticsBase + "barrier")).error);
    EXPECT_EQ(probe.calls(), 1);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(HttpsSessionTest, AThrowingHandlerDoesNotStopTheSession) {
    answerAll("GET");
    session()
        .dataTaskWithRequest(requestFor(kAnalyticsBase + "throws"),
                             [](auto, auto, auto) { throw std::runtime_error("host fault"); })
        ->resume();
    // This request completing after the throwing handler shows the session thread is still serving
    // tasks.
    const Completion after = send(requestFor(kAnalyticsBase + "after"));
    EXPECT_FALSE(after.error) << after.errorText();
}

}  // namespace
