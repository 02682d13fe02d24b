// updateSharedSession changes what its function edits and keeps the rest: a host can set its
// transport and, elsewhere, a CA file, in either order, without one undoing the other.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/CompletionProbe.hpp"

namespace {

using zolsolutions::platform::configureSharedSession;
using zolsolutions::platform::HostReply;
using zolsolutions::platform::HostRequest;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::updateSharedSession;
using zolsolutions::platform::UrlSession;
using zoltest::Completion;
using zoltest::perform;
using zoltest::requestFor;

constexpr const char* kCaFile = "/etc/zol-test/hosts-ca.pem";

using Edit = std::function<void(SessionConfiguration&)>;

/// A host transport that answers at once and counts what it carried.
Edit installHost(std::shared_ptr<std::atomic<int>> carried) {
    return [carried](SessionConfiguration& configuration) {
        configuration.hostTransport = [carried](HostRequest request, HostReply reply) {
            ++*carried;
            reply({200, "carried " + request.url, std::nullopt, true});
        };
    };
}

Edit setCaFile() {
    return [](SessionConfiguration& configuration) { configuration.caFile = kCaFile; };
}

SessionConfiguration sharedConfiguration() {
    SessionConfiguration current;
    updateSharedSession([&](SessionConfiguration& configuration) { current = configuration; });
    return current;
}

/// Leaves the shared session as the next test expects to find it.
class SharedSessionUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override { configureSharedSession({}); }
    void TearDown() override { configureSharedSession({}); }
};

struct OrderCase {
    const char* label;
    bool hostFirst;
};

class SharedSessionUpdateOrderTest : public SharedSessionUpdateTest,
                                     public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SharedSessionUpdateOrderTest, EachUpdateKeepsWhatTheOtherSet) {
    auto carried = std::make_shared<std::atomic<int>>(0);
    const std::vector<Edit> edits = GetParam().hostFirst
                                        ? std::vector<Edit>{installHost(carried), setCaFile()}
                                        : std::vector<Edit>{setCaFile(), installHost(carried)};
    for (const Edit& edit : edits) {
        updateSharedSession(edit);
    }

    const Completion completion = perform(UrlSession::shared(), requestFor("https://host/x"));

    EXPECT_EQ(completion.data, "carried https://host/x") << completion.errorText();
    EXPECT_EQ(*carried, 1);
    EXPECT_EQ(sharedConfiguration().caFile, kCaFile);
}

INSTANTIATE_TEST_SUITE_P(Orders, SharedSessionUpdateOrderTest,
                         ::testing::Values(OrderCase{.label = "HostThenCaFile", .hostFirst = true},
                                           OrderCase{.label = "CaFileThenHost",
                                                     .hostFirst = false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SharedSessionUpdateTest, AnUpdateThatThrowsChangesNothing) {
    auto carried = std::make_shared<std::atomic<int>>(0);
    updateSharedSession(installHost(carried));

    EXPECT_THROW(updateSharedSession([](SessionConfiguration& configuration) {
                     configuration.hostTransport = nullptr;
                     configuration.caFile = kCaFile;
                     throw std::runtime_error("host changed its mind");
                 }),
                 std::runtime_error);

    const Completion completion = perform(UrlSession::shared(), requestFor("https://host/x"));
    EXPECT_EQ(*carried, 1) << completion.errorText();
    EXPECT_EQ(sharedConfiguration().caFile, "");
}

// A read-modify-write of the whole configuration outside the lock would lose updates here.
TEST_F(SharedSessionUpdateTest, ConcurrentUpdatesLoseNoChange) {
    constexpr int kUpdatesEach = 500;
    std::thread rules([] {
        for (int i = 0; i < kUpdatesEach; ++i) {
            updateSharedSession([i](SessionConfiguration& configuration) {
                configuration.connectTo.push_back("h:443:127.0.0.1:" + std::to_string(i));
            });
        }
    });
    for (int i = 0; i < kUpdatesEach; ++i) {
        updateSharedSession(
            [](SessionConfiguration& configuration) { ++configuration.maxResponseBytes; });
    }
    rules.join();

    const SessionConfiguration configuration = sharedConfiguration();
    EXPECT_EQ(configuration.connectTo.size(), static_cast<std::size_t>(kUpdatesEach));
    EXPECT_EQ(configuration.maxResponseBytes,
              SessionConfiguration{}.maxResponseBytes + static_cast<std::size_t>(kUpdatesEach));
}

}  // namespace
