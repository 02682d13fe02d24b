// What a task ends with for each way a host transport can behave: whatever the host does, the
// task completes exactly once, on the session's thread, and the host hears of the requests the
// session gave up on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/CompletionProbe.hpp"

namespace {

using namespace std::chrono_literals;
using zolsolutions::platform::HostReply;
using zolsolutions::platform::HostRequest;
using zolsolutions::platform::HostResponse;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::UrlSession;
using zoltest::Completion;
using zoltest::CompletionProbe;
using zoltest::perform;
using zoltest::requestFor;

// The cap for every case that does not set its own: 1 << 20 is 1,048,576 bytes, far above any body
// or header the cases send.
constexpr std::size_t kDefaultCap = std::size_t{1} << 20;

// Builds an answered response with the given status, 200 unless stated; every other field keeps
// HostResponse's default, so no error is set.
HostResponse ok(std::string body, long status = 200) {
    HostResponse response;
    response.statusCode = status;
    response.body = std::move(body);
    return response;
}

// Keeps the body at the ten bytes of "small body" and grows only the headers: the X-Padding value
// is valueBytes copies of 'h'. Any size failure in these cases is therefore due to the headers,
// not the body.
HostResponse withHeaderOf(std::size_t valueBytes) {
    HostResponse response = ok("small body");
    response.headers = {{"Content-Type", "text/plain"},
                        {"X-Padding", std::string(valueBytes, 'h')}};
    return response;
}

// Sets only the error description. The cases expect that text to become the task's error, with no
// data and no response.
HostResponse failure(std::string description) {
    HostResponse response;
    response.errorDescription = std::move(description);
    return response;
}

// What the host does once its transport function has returned.
enum class Afterwards {
    // The test does nothing more with the reply. A kept reply then stays in ContractHost until the
    // host object is destroyed after the session.
    Nothing,
    AnswerWhileTheTaskWaits,  // from another thread, before the task completed
    DropWhileTheTaskWaits,    // on another thread, without answering
    AnswerAfterTheTaskEnded,  // from another thread, once the task has completed
};

// One row per host behaviour. The rows use designated initializers, so each row must list its
// fields in this declaration order. A row that gives no status expects the task to fail.
struct ContractCase {
    const char* label;
    // Runs inside the transport function, on the session's thread.
    std::function<void(HostReply&)> inside = [](HostReply&) {};
    // Moves the reply into ContractHost's single kept slot after inside has run, so that takeKept
    // can hand it to the test.
    bool keepsReply = false;
    Afterwards afterwards = Afterwards::Nothing;
    // Replayed in order from a separate thread. A second entry checks that only the first answer
    // counts.
    std::vector<HostResponse> laterAnswers{};
    // The deadline cases set 1 s. The final checks require every request's timeLeft to lie in (0,
    // requestDeadline].
    std::chrono::milliseconds requestDeadline = 60s;
    std::size_t maxResponseBytes = kDefaultCap;
    // What the task must end with.
    std::optional<std::int64_t> status;  // nullopt: the task fails
    std::optional<std::string> data{};
    // A substring of the error text, checked only when the task is expected to fail.
    const char* complaint = "";
    // When true, hostCancel must be called exactly once, with the id of the first request and on
    // the completion's thread. When false, it must not be called at all.
    bool cancelNotice = false;
};

// gtest finds this overload and prints a parameter by its label, instead of its raw bytes, in
// failure messages.
void PrintTo(const ContractCase& c, std::ostream* out) {
    *out << c.label;
}

/// A host transport acting out one case, and what it saw: the requests, on which thread its
/// function ran, and the cancel notices. Requests to ".../barrier" are answered at once, so that
/// a second request shows the session still works and that it has dealt with everything before.
class ContractHost {
  public:
    // The transport captures this and c by reference. The host must therefore outlive the session,
    // and c must stay alive while the session runs; it does, because c refers to GetParam().
    SessionConfiguration configuration(const ContractCase& c) {
        SessionConfiguration configuration;
        configuration.requestDeadline = c.requestDeadline;
        configuration.maxResponseBytes = c.maxResponseBytes;
        configuration.hostTransport = [this, &c](HostRequest request, HostReply reply) {
            // The barrier check comes first, so barrier requests never act out the case's
            // behaviour and never fill the kept slot.
            const bool barrier = request.url.ends_with("/barrier");
            {
                std::lock_guard lock(mutex_);
                // Records every request, the barrier included; the test expects exactly two.
                // transportThread_ is overwritten on each call, so comparing it with the
                // completion's thread also requires both calls to run on that thread.
                seen_.push_back(request);
                transportThread_ = std::this_thread::get_id();
            }
            if (barrier) {
                reply(ok("barrier"));
                return;
            }
            // If inside throws, the exception leaves the transport function here. The keep and
            // notify steps below are skipped, and the reply is released with the function's
            // parameters.
            c.inside(reply);
            if (c.keepsReply) {
                std::lock_guard lock(mutex_);
                // There is a single kept slot. This works only because each case keeps at most one
                // reply: the barrier returns before reaching this point.
                kept_ = std::move(reply);
            }
            // Notifies even when nothing was kept. takeKept rechecks its predicate, so a spurious
            // wake-up only sends it back to waiting.
            changed_.notify_all();
        };
        // Records the id and the calling thread. The test later matches the id against the first
        // request seen and the thread against the completion's thread.
        configuration.hostCancel = [this](std::uint64_t id) {
            std::lock_guard lock(mutex_);
            cancels_.push_back({id, std::this_thread::get_id()});
        };
        return configuration;
    }

    /// The reply the host kept, once its transport function has returned.
    HostReply takeKept() {
        // Waits up to 30 s for the transport function to store a reply. A case that keeps nothing,
        // but reaches this point, throws instead of hanging.
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, 30s, [&] { return kept_ != nullptr; })) {
            throw std::runtime_error("the host kept no reply");
        }
        // exchange empties the slot and passes ownership of the reply to the caller, so a later
        // takeKept waits for a new reply.
        return std::exchange(kept_, nullptr);
    }

    // Each accessor copies its data under the lock, so the test reads a snapshot while the
    // session's thread may still be writing.
    std::vector<HostRequest> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::thread::id transportThread() {
        std::lock_guard lock(mutex_);
        return transportThread_;
    }
    std::vector<std::pair<std::uint64_t, std::thread::id>> cancels() {
        std::lock_guard lock(mutex_);
        return cancels_;
    }

  private:
    // Guards every field below. changed_ is signalled after each transport call, and takeKept
    // waits on it for kept_.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<HostRequest> seen_;
    std::thread::id transportThread_;
    HostReply kept_;
    std::vector<std::pair<std::uint64_t, std::thread::id>> cancels_;
};

// Ids name requests in cancel notices across sessions, so they are collected process-wide.
std::set<std::uint64_t>& idsSeenInThisProcess() {
    // A function-local static, shared by every parameterized instance in this process, so it
    // catches an id reused by a different session.
    static std::set<std::uint64_t> ids;
    return ids;
}

class HostTransportContractTest : public ::testing::TestWithParam<ContractCase> {};

TEST_P(HostTransportContractTest, TheTaskEndsOnceAsTheHostDecided) {
    const ContractCase& c = GetParam();
    // Declared before the session so that it is destroyed after it. The session's transport and
    // cancel functions point into this object.
    ContractHost host;
    {
        // The inner scope ends the session before the last check, which confirms no cancel notice
        // arrives late.
        UrlSession session(host.configuration(c));
        CompletionProbe probe;
        session.dataTaskWithRequest(requestFor("https://host/contract"), probe.handler(session))
            ->resume();

        switch (c.afterwards) {
            // takeKept returns only after the transport function has stored the reply. A
            // completion already recorded at that point would mean the task ended before the host
            // answered.
            case Afterwards::AnswerWhileTheTaskWaits: {
                HostReply reply = host.takeKept();
                EXPECT_EQ(probe.calls(), 0) << "completed before the host answered";
                // The reply is captured by reference. join keeps it alive until every answer has
                // been given, and it also ensures all answers happen before probe.wait.
                std::thread([&] {
                    for (const HostResponse& answer : c.laterAnswers) {
                        reply(answer);
                    }
                }).join();
                break;
            }
            case Afterwards::DropWhileTheTaskWaits:
                // The reply is moved into the lambda and released with it when the thread ends. No
                // call is ever made, and the release happens away from the session's thread.
                std::thread([reply = host.takeKept()] {}).join();
                break;
            default:
                break;
        }
        // For the 1 s deadline cases, this returns only once the session gives up, about one
        // second after the request started.
        const Completion completion = probe.wait();
        // These answers come after the completion. The probe's count of exactly one, checked
        // below, shows that they are ignored.
        if (c.afterwards == Afterwards::AnswerAfterTheTaskEnded) {
            HostReply reply = host.takeKept();
            std::thread([&] {
                for (const HostResponse& answer : c.laterAnswers) {
                    reply(answer);
                }
            }).join();
        }
        // Handled after everything above, on the same thread: a second completion of the task,
        // or a second cancel notice, would have come by the time this one does.
        const Completion next = perform(session, requestFor("https://host/barrier"));

        // A 200 on the barrier shows the session still handles requests after this case's host
        // behaviour.
        EXPECT_EQ(next.status(), 200) << next.errorText();
        EXPECT_EQ(probe.calls(), 1);
        EXPECT_TRUE(completion.onSessionThread);
        // The completion and the transport function must share a thread, the session's. This also
        // holds for a reply given from another thread.
        EXPECT_EQ(host.transportThread(), completion.thread);
        if (c.status) {
            EXPECT_FALSE(completion.error) << completion.errorText();
            EXPECT_EQ(completion.status(), *c.status);
            EXPECT_EQ(completion.data, c.data);
        } else {
            // ASSERT stops here on success, so that errorText is never read from a completion that
            // has no error.
            ASSERT_TRUE(completion.error);
            EXPECT_THAT(completion.errorText(), ::testing::HasSubstr(c.complaint));
            EXPECT_FALSE(completion.data);
            EXPECT_EQ(completion.response, nullptr);
        }

        const std::vector<HostRequest> seen = host.seen();
        // Exactly two: the contract request and the barrier. A retry of the first request would
        // make three.
        ASSERT_EQ(seen.size(), 2u);
        const auto cancels = host.cancels();
        if (c.cancelNotice) {
            ASSERT_EQ(cancels.size(), 1u);
            // The notice names the request the session gave up on, the first one seen, and not the
            // barrier.
            EXPECT_EQ(cancels[0].first, seen[0].id);
            EXPECT_EQ(cancels[0].second, completion.thread) << "told on the session's thread";
        } else {
            EXPECT_TRUE(cancels.empty()) << "told of a request that was answered";
        }
        // Ids must be non-zero and unique across the whole process. Example: with a 1 s deadline,
        // timeLeft must be above 0 and at most 1000 ms.
        for (const HostRequest& request : seen) {
            EXPECT_NE(request.id, 0u);
            EXPECT_TRUE(idsSeenInThisProcess().insert(request.id).second)
                << "id " << request.id << " given twice";
            EXPECT_GT(request.timeLeft.count(), 0);
            EXPECT_LE(request.timeLeft, c.requestDeadline);
        }
    }
    // The session is gone: a host still holding the reply may answer, to no effect.
    EXPECT_EQ(host.cancels().size(), c.cancelNotice ? 1u : 0u);
}

// The name generator turns each label into a test name, so labels must be unique and valid
// identifiers. The size rows bound the limits: a 1025-byte body fails a 1024 cap and 1024 bytes
// pass. With that cap, 60 KiB of header passes and 70 KiB fails; under a 256 KiB cap, 100 KiB of
// header passes.
INSTANTIATE_TEST_SUITE_P(
    Hosts, HostTransportContractTest,
    ::testing::Values(
        ContractCase{.label = "AnsweredAtOnceInsideTheTransport",
                     .inside = [](HostReply& reply) { reply(ok("at once", 201)); },
                     .status = 201,
                     .data = "at once"},
        ContractCase{.label = "AnsweredLaterFromAnotherThread",
                     .keepsReply = true,
                     .afterwards = Afterwards::AnswerWhileTheTaskWaits,
                     .laterAnswers = {ok("later", 202)},
                     .status = 202,
                     .data = "later"},
        ContractCase{.label = "AnsweredAfterTheDeadline",
                     .keepsReply = true,
                     .afterwards = Afterwards::AnswerAfterTheTaskEnded,
                     .laterAnswers = {ok("too late")},
                     .requestDeadline = 1s,
                     .status = std::nullopt,
                     .complaint = "The request timed out: the host transport gave no answer "
                                  "within 1000 ms",
                     .cancelNotice = true},
        ContractCase{.label = "NeverAnsweredButKept",
                     .keepsReply = true,
                     .requestDeadline = 1s,
                     .status = std::nullopt,
                     .complaint = "The request timed out",
                     .cancelNotice = true},
        ContractCase{.label = "AnsweredTwiceFromAnotherThread",
                     .keepsReply = true,
                     .afterwards = Afterwards::AnswerWhileTheTaskWaits,
                     .laterAnswers = {ok("first", 201), failure("second")},
                     .status = 201,
                     .data = "first"},
        ContractCase{.label = "AnsweredAtOnceAndAgainAfterTheTaskEnded",
                     .inside = [](HostReply& reply) { reply(failure("first")); },
                     .keepsReply = true,
                     .afterwards = Afterwards::AnswerAfterTheTaskEnded,
                     .laterAnswers = {ok("second")},
                     .status = std::nullopt,
                     .complaint = "first"},
        ContractCase{.label = "BodyOneByteOverTheCap",
                     .inside = [](HostReply& reply) { reply(ok(std::string(1025, 'b'))); },
                     .maxResponseBytes = 1024,
                     .status = std::nullopt,
                     .complaint = "too large"},
        ContractCase{.label = "BodyExactlyAtTheCap",
                     .inside = [](HostReply& reply) { reply(ok(std::string(1024, 'b'))); },
                     .maxResponseBytes = 1024,
                     .status = 200,
                     .data = std::string(1024, 'b')},
        ContractCase{.label = "HeadersOverTheLeastHeaderRoom",
                     .inside = [](HostReply& reply) { reply(withHeaderOf(70 * 1024)); },
                     .maxResponseBytes = 1024,
                     .status = std::nullopt,
                     .complaint = "too large"},
        // Headers get their own room when the body's cap is small, and the cap's when it is not.
        ContractCase{.label = "HeadersOverASmallBodyCap",
                     .inside = [](HostReply& reply) { reply(withHeaderOf(60 * 1024)); },
                     .maxResponseBytes = 1024,
                     .status = 200,
                     .data = "small body"},
        ContractCase{.label = "HeadersUnderALargeBodyCap",
                     .inside = [](HostReply& reply) { reply(withHeaderOf(100 * 1024)); },
                     .maxResponseBytes = 256 * 1024,
                     .status = 200,
                     .data = "small body"},
        ContractCase{.label = "TransportFailure",
                     .inside = [](HostReply& reply) { reply(failure("Connection reset by peer")); },
                     .status = std::nullopt,
                     .complaint = "Connection reset by peer"},
        ContractCase{.label = "ThrowsAStandardException",
                     .inside = [](HostReply&) { throw std::runtime_error("stack is down"); },
                     .status = std::nullopt,
                     .complaint = "The host transport failed: stack is down"},
        ContractCase{.label = "ThrowsSomethingElse",
                     .inside = [](HostReply&) { throw 42; },
                     .status = std::nullopt,
                     .complaint = "The host transport failed"},
        ContractCase{.label = "DropsTheReplyInside",
                     .status = std::nullopt,
                     .complaint = "released the request without answering it"},
        ContractCase{.label = "DropsTheReplyOnAnotherThread",
                     .keepsReply = true,
                     .afterwards = Afterwards::DropWhileTheTaskWaits,
                     .status = std::nullopt,
                     .complaint = "released the request without answering it"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
