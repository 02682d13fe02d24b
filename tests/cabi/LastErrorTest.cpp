// ZolSolutions_lastError(): per thread, named after the call that failed, cleared by the next
// call, and untouched by reading it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "cabi/CTexts.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

using zoltest::kNull;
using zoltest::lastError;
using zoltest::taken;

TEST(LastError, NamesTheFailedCallAndStaysUntilTheNextCall) {
    // A null json makes this call fail; its message starts with the failing call's name, followed
    // by the reason.
    EXPECT_EQ(ZolSolutionsZolFeatureToggleResponse_fromJsonJson(nullptr), nullptr);
    const std::string message = lastError();
    EXPECT_EQ(message, "ZolSolutionsZolFeatureToggleResponse_fromJsonJson: json must not be NULL");
    EXPECT_EQ(lastError(), message) << "reading it does not clear it";
    // ZolSolutions_free and the handle release, both given null, must leave the message in place,
    // so these checks have to run before any call that succeeds.
    ZolSolutions_free(nullptr);
    EXPECT_EQ(lastError(), message) << "ZolSolutions_free is no call that can fail";
    ZolSolutionsZolPropertiesBase_release(nullptr);
    EXPECT_EQ(lastError(), message) << "nor is releasing a handle";

    // The successful eventName call must come last, since it clears the message the earlier checks
    // compare with.
    EXPECT_EQ(taken(ZolSolutionsZolEvent_eventName(ZolSolutionsZolEvent_crash)), "crash");
    EXPECT_EQ(lastError(), kNull) << "a call that succeeds clears it";
}

TEST(LastError, BelongsToTheThreadWhoseCallFailed) {
    // ZolPlatform_name given 99 returns null and leaves a message on this thread.
    EXPECT_EQ(taken(ZolSolutionsZolPlatform_name(99)), kNull);
    const std::string mine = lastError();
    ASSERT_NE(mine, kNull);

    std::string seenThere;
    std::string failedThere;
    // The lambda captures by reference, and join() must come before seenThere and failedThere are
    // read.
    std::thread other([&] {
        seenThere = lastError();
        EXPECT_EQ(ZolSolutionsZolHttpResponse_body(nullptr), nullptr);
        failedThere = lastError();
    });
    other.join();
    // The other thread starts with no message, even though this thread has one.
    EXPECT_EQ(seenThere, kNull);
    EXPECT_NE(failedThere.find("ZolSolutionsZolHttpResponse_body"), std::string::npos);
    EXPECT_EQ(lastError(), mine);
}

TEST(LastError, TheSessionRefusesAMissingRuleOrAnUnreadableBundleAndChangesNothing) {
    const char* const rules[] = {"a:443:127.0.0.1:1", nullptr};
    // With a count of 2, the null second entry is read and named by its index.
    EXPECT_FALSE(ZolSolutions_configureSharedSession(rules, 2, nullptr));
    EXPECT_NE(lastError().find("connectTo[1] must not be NULL"), std::string::npos) << lastError();
    EXPECT_FALSE(ZolSolutions_configureSharedSession(nullptr, 1, nullptr));
    EXPECT_NE(lastError().find("connectTo must not be NULL"), std::string::npos) << lastError();
    EXPECT_FALSE(ZolSolutions_configureSharedSession(rules, 1, "/nonexistent/ca.pem"));
    EXPECT_NE(lastError().find("caFile '/nonexistent/ca.pem'"), std::string::npos) << lastError();
    const std::string directory = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(ZolSolutions_configureSharedSession(rules, 1, directory.c_str()));
    EXPECT_NE(lastError().find("is a directory"), std::string::npos) << lastError();
    // A null list with a count of 0 and an empty caFile is accepted, and that success clears the
    // message.
    EXPECT_TRUE(ZolSolutions_configureSharedSession(nullptr, 0, ""));
    EXPECT_EQ(lastError(), kNull);
}

}  // namespace
