/*
 * Tests Task<T>, the coroutine type that starts only when awaited or driven by runSynchronously. A
 * Task passes values, move-only results and exceptions up through any depth of co_await. Awaiting
 * an empty task or awaiting a task twice is reported as std::logic_error. Every task in the last
 * test samples a StackSpread, and the spread it reports after 100,000 awaits, in a loop or in a
 * chain, must stay under kBoundedStackBytes.
 */
#include "runtime/Task.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/RuntimeTestSupport.hpp"

namespace zolsolutions::runtime {
namespace {

using testing::kBoundedStackBytes;
using testing::runSynchronously;
using testing::StackSpread;

// Levels count down from 5 to 0, so -1 is never reached and no level throws.
constexpr int kNoThrow = -1;

// Counts the levels below it; the level `throwAt` throws instead of returning.
Task<int> levelsBelow(int level, int throwAt) {
    if (level == throwAt) {
        // The test shows this exception reaching the top-level caller through every co_await above
        // the throwing level.
        throw std::runtime_error("level " + std::to_string(level));
    }
    if (level == 0) {
        co_return 0;
    }
    // With no throw, levelsBelow(5, kNoThrow) adds 1 at each of levels 5 to 1 and 0 at level 0,
    // giving 5.
    co_return 1 + co_await levelsBelow(level - 1, throwAt);
}

struct ChainCase {
    const char* label;
    int throwAt;
    std::string expectedError;  // empty: the chain returns 5
};

TEST(TaskTest, NestedChainYieldsValuesAndRethrowsFromAnyLevel) {
    const std::vector<ChainCase> cases = {
        {.label = "no level throws", .throwAt = kNoThrow, .expectedError = ""},
        {.label = "innermost throws", .throwAt = 0, .expectedError = "level 0"},
        {.label = "middle throws", .throwAt = 3, .expectedError = "level 3"},
        {.label = "outermost throws", .throwAt = 5, .expectedError = "level 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.expectedError.empty()) {
            EXPECT_EQ(runSynchronously(levelsBelow(5, c.throwAt)), 5);
            continue;
        }
        try {
            runSynchronously(levelsBelow(5, c.throwAt));
            ADD_FAILURE() << "expected an exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.expectedError);
        }
    }
}

Task<int> recoversFromChild() {
    try {
        // The innermost level of this chain throws. The exception passes through level 1 and is
        // caught here, so the task returns 42 and never reaches co_return 0.
        co_await levelsBelow(2, 0);
    } catch (const std::runtime_error&) {
        co_return 42;
    }
    co_return 0;
}

TEST(TaskTest, AwaiterCanCatchWhatTheChildThrewAndGoOn) {
    EXPECT_EQ(runSynchronously(recoversFromChild()), 42);
}

Task<std::unique_ptr<std::string>> makeText() {
    co_return std::make_unique<std::string>("moved through");
}

Task<std::string> unwrapText() {
    // The unique_ptr is moved out of the child task's result, since it cannot be copied.
    auto text = co_await makeText();
    co_return *text;
}

TEST(TaskTest, MoveOnlyResultsPassThrough) {
    EXPECT_EQ(runSynchronously(unwrapText()), "moved through");
}

Task<void> holdsUntilFinished(std::shared_ptr<int> held, bool& ran) {
    ran = held != nullptr;
    co_return;
}

// Creating the task must not run its body, yet its frame already holds a copy of the shared_ptr,
// giving a use count of 2. Destroying the unstarted task destroys the frame, so the count drops
// back to 1 and ran stays false.
TEST(TaskTest, StartsOnlyWhenAwaitedAndAnUnstartedTaskFreesItsFrame) {
    auto held = std::make_shared<int>(0);
    bool ran = false;
    {
        Task<void> task = holdsUntilFinished(held, ran);
        EXPECT_FALSE(ran);
        EXPECT_EQ(held.use_count(), 2) << "the frame holds the argument";
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(held.use_count(), 1) << "destroying the task destroyed its frame";
}

// The second co_await on an already awaited task is the misuse that must throw logic_error.
Task<void> awaitTwice(Task<int> task) {
    co_await task;
    co_await task;
}

Task<void> awaitEmpty() {
    // A default-constructed Task has no coroutine, and awaiting it must throw logic_error.
    Task<int> empty;
    co_await empty;
}

TEST(TaskTest, MisuseIsReportedAsLogicError) {
    EXPECT_THROW(runSynchronously(awaitEmpty()), std::logic_error);
    EXPECT_THROW(runSynchronously(awaitTwice(levelsBelow(1, kNoThrow))), std::logic_error);
}

Task<int> one(StackSpread& spread) {
    spread.sample();
    co_return 1;
}

Task<int> sumOfOnes(int count, StackSpread& spread) {
    int total = 0;
    for (int i = 0; i < count; ++i) {
        total += co_await one(spread);
    }
    co_return total;
}

Task<int> depthOf(int level, StackSpread& spread) {
    spread.sample();
    if (level == 0) {
        co_return 0;
    }
    co_return 1 + co_await depthOf(level - 1, spread);
}

// Each case runs 100,000 awaits. A spread under the bound shows that resuming an awaiter does not
// add a stack frame per await.
TEST(TaskTest, AwaitingDoesNotGrowTheStack) {
    {
        SCOPED_TRACE("a loop awaiting many tasks that finish at once");
        StackSpread spread;
        EXPECT_EQ(runSynchronously(sumOfOnes(100'000, spread)), 100'000);
        EXPECT_LT(spread.bytes(), kBoundedStackBytes);
    }
    {
        SCOPED_TRACE("a chain of tasks awaiting tasks, 100000 deep");
        StackSpread spread;
        EXPECT_EQ(runSynchronously(depthOf(100'000, spread)), 100'000);
        EXPECT_LT(spread.bytes(), kBoundedStackBytes);
    }
}

}  // namespace
}  // namespace zolsolutions::runtime
