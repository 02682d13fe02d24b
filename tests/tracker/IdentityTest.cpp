// Construction and the process-wide identity every property record reports.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <thread>

#include "model/properties/ZolPropertiesBaseModule.hpp"
#include "tracker/FakeServices.hpp"
#include "tracker/Probes.hpp"
#include "zolsolutions/ZolSolutions.hpp"

namespace {

using namespace zolsolutions;
using namespace zoltest;

TEST(Identity, ReadingBeforeAnyTrackerFailsNamingTheField) {
    // Clears the process-wide identity that earlier trackers set, so the reads below find none.
    detail::ZolPropertiesBaseModule::instance().resetForTesting();
    ZolErrorProperties record("E1", "m");
    // Each reader is a pointer to a const member returning text, paired with the field name its
    // error must mention.
    for (auto [read, field] :
         std::vector<std::pair<std::string (ZolPropertiesBase::*)() const, std::string>>{
             {&ZolPropertiesBase::platform, "platform"},
             {&ZolPropertiesBase::clientId, "clientId"},
             {&ZolPropertiesBase::personId, "personId"}}) {
        try {
            (record.*read)();
            // Reached only if the read returned instead of throwing.
            ADD_FAILURE() << field << " was readable before any tracker";
        } catch (const ZolNotInitializedError& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
    // Rendering the record needs the same identity, so it fails the same way.
    EXPECT_THROW(record.toJsonElement(), ZolNotInitializedError);
}

TEST(Identity, NewestTrackerIdentityIsWhatRecordsReport) {
    FakeServices services;
    ZolTracker older("session-old", ZolPlatform::NATIVE_ANDROID, "client-old", "person-old");
    ZolTracker newer("session-new", ZolPlatform::REACT_NATIVE_IOS, "client-new", "person-new");
    ZolErrorProperties record("E1", "m");
    // Both trackers are alive; the record reports the one constructed last.
    EXPECT_EQ(record.platform(), "react_native_ios");
    EXPECT_EQ(record.clientId(), "client-new");
    EXPECT_EQ(record.personId(), "person-new");

    CompletionProbe done;
    older.sendEvent(ZolEvent::SDK_RESULT, std::make_shared<ZolSDKResultProperties>("ok"),
                    done.handler());
    ASSERT_TRUE(done.wait());
    const auto requests = services.requests();
    ASSERT_EQ(requests.size(), 2u);
    // requests[0] is the toggle read, requests[1] the track call.
    const std::string& body = *requests[1].body;
    // Session and user come from the tracker that sent the event, the older one, while the
    // properties carry the newest identity.
    EXPECT_NE(body.find(R"("sessionId":"session-old","userId":"person-old")"), std::string::npos);
    EXPECT_NE(
        body.find(
            R"("platform":"react_native_ios","clientId":"client-new","personId":"person-new")"),
        std::string::npos)
        << body;
}

TEST(Identity, EmptyTextsAreAcceptedAndSent) {
    FakeServices services;
    // Empty session, client and person texts are kept, not refused.
    ZolTracker tracker("", ZolPlatform::FLUTTER_ANDROID, "", "");
    CompletionProbe done;
    tracker.sendEvent(ZolEvent::START_SDK, std::make_shared<ZolDefaultProperties>(),
                      done.handler());
    ASSERT_TRUE(done.wait());
    const auto requests = services.requests();
    // The toggle read, then an identify call, then the track call for START_SDK.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(*requests[1].body,
              R"({"sessionId":"","userId":"","event":"identify","eventType":"identify"})");
}

TEST(Identity, APlatformFromOutsideTheEnumerationIsRefusedAndChangesNothing) {
    ZolTracker kept("session", ZolPlatform::NATIVE_ANDROID, "client-kept", "person-kept");
    // Each raw value is expected to be refused, leaving kept's identity the newest.
    for (const std::int32_t raw : {-1, 6, 100, 100000, INT32_MIN}) {
        SCOPED_TRACE(raw);
        // Built as a temporary inside EXPECT_THROW; a construction that threw must not have
        // replaced the identity.
        EXPECT_THROW(ZolTracker("s", static_cast<ZolPlatform>(raw), "client-new", "person-new"),
                     std::invalid_argument);
    }
    const ZolErrorProperties record("E1", "m");
    EXPECT_EQ(record.platform(), "native_android");
    EXPECT_EQ(record.clientId(), "client-kept");
    EXPECT_EQ(record.personId(), "person-kept");
}

TEST(Identity, ConcurrentConstructionNeverMixesTwoIdentities) {
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            // Alternates the suffix between 0 and 1, so a rendering that took client from one
            // tracker and person from another shows different last characters.
            const std::string n = std::to_string(i % 2);
            ZolTracker t("s", ZolPlatform::NATIVE_IOS, "client-" + n, "person-" + n);
        }
        stop = true;
    });
    ZolErrorProperties record("E", "m");
    while (!stop) {
        try {
            const auto object = record.toJsonElement();
            const std::string client = object["clientId"];
            const std::string person = object["personId"];
            // Only a mixed pair fails; a rendering that finds no identity is tolerated by the
            // catch below.
            ASSERT_EQ(client.back(), person.back()) << "a rendering saw two trackers at once";
        } catch (const ZolNotInitializedError&) {
        }
    }
    writer.join();
}

}  // namespace
