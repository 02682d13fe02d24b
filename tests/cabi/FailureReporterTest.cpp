// The failure reporter through the C interface: a function pointer and its context receive each
// report as a terminated text; NULL brings standard error back.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "cabi/CCallbackProbe.hpp"
#include "tracker/FakeServices.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

using zoltest::answer;
using zoltest::CCallbackProbe;
using zoltest::FakeServices;
using zoltest::Service;

struct CollectedReports {
    std::mutex mutex;
    std::vector<std::string> texts;

    static void collect(void* context, const char* report) {
        auto* self = static_cast<CollectedReports*>(context);
        std::lock_guard lock(self->mutex);
        self->texts.emplace_back(report);
    }
    std::vector<std::string> all() {
        std::lock_guard lock(mutex);
        return texts;
    }
};

void sendOneEvent(ZolSolutionsZolTracker* tracker) {
    ZolSolutionsZolPropertiesBase* record = ZolSolutionsZolDefaultProperties_init();
    CCallbackProbe probe;
    ASSERT_TRUE(ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
        tracker, ZolSolutionsZolEvent_sdkResult, record, CCallbackProbe::completion, &probe));
    ASSERT_TRUE(probe.waitForCompletion());
    ZolSolutionsZolPropertiesBase_release(record);
}

TEST(CFailureReporter, ReceivesEachReportWithItsContextUntilResetToStandardError) {
    FakeServices services;
    // The analytics toggle answers 503, so each event's send fails and hands a report to whichever
    // reporter is set at that moment.
    services.answerWith(Service::AnalyticsToggle, answer(503, "Service Unavailable"));
    ZolSolutionsZolTracker* tracker =
        ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
            "s", ZolSolutionsZolPlatform_nativeAndroid, "c", "p");
    CollectedReports collected;

    // The context pointer given here comes back unchanged as the first argument of every collect
    // call.
    ZolSolutions_setFailureReporter(&CollectedReports::collect, &collected);
    // Setting a reporter leaves no last error behind.
    EXPECT_EQ(ZolSolutions_lastError(), nullptr);
    ::testing::internal::CaptureStderr();
    sendOneEvent(tracker);
    // From here on reports no longer reach collected: they are printed to standard error, which is
    // being captured.
    ZolSolutions_setFailureReporter(nullptr, nullptr);
    sendOneEvent(tracker);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ZolSolutionsZolTracker_release(tracker);

    const auto texts = collected.all();
    // Exactly one text: the first event's report; the second event's went to standard error.
    ASSERT_EQ(texts.size(), 1u);
    // rfind with position 0 returns 0 only when the text starts with the prefix.
    EXPECT_EQ(texts[0].rfind("zolsolutions: sendEvent failed: ", 0), 0u) << texts[0];
    EXPECT_EQ(printed.rfind("zolsolutions: sendEvent failed: ", 0), 0u)
        << "after the reset the second event's report is printed: " << printed;
}

}  // namespace
