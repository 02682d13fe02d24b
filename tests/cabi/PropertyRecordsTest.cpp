// The property records through the C interface: every initialiser and copy puts each argument
// where it belongs, accessors give them back, and values, absence and kinds are kept apart.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cabi/CTexts.hpp"
#include "zolsolutions/model/properties/ZolPermissionProperties.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

using zoltest::kNull;
using zoltest::lastError;
using zoltest::taken;

// ISO-8601 UTC with optional milliseconds, the one part of a rendering that moves.
const std::regex kTimestamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{3})?Z)");

// Replaces every match of kTimestamp with a fixed marker, so renderings taken at different
// moments, or from the two interfaces, compare equal; every other byte is left as it is.
std::string withTimestampMarked(const std::string& json) {
    return std::regex_replace(json, kTimestamp, "<TIMESTAMP>");
}

using Record = std::unique_ptr<ZolSolutionsZolPropertiesBase,
                               decltype(&ZolSolutionsZolPropertiesBase_release)>;

// Releases the record with ZolSolutionsZolPropertiesBase_release when the Record goes out of
// scope; a null record gives an empty Record that converts to false, which the ASSERT_TRUE checks
// use to catch a failed initialiser.
Record held(ZolSolutionsZolPropertiesBase* record) {
    return Record(record, &ZolSolutionsZolPropertiesBase_release);
}

// The request params used by every full form and copy; kOptionalPrinted expects them in this
// order, route before side.
const ZolSolutionsRequestParam kParams[] = {{"route", "front"}, {"side", "back"}};
// Passed with a count of 2, so both entries are read.
const char* const kPermissions[] = {"camera", "microphone"};
// Appended to a kind's printedOwn to give the whole description of its full form: the params
// printed as a map in the order given, then the body "b".
const std::string kOptionalPrinted = ", requestParams={route=front, side=back}, requestBody=b)";

// One row per record kind; the short form takes only the kind's own members, and the full form and
// copy add kParams and "b".
struct KindCase {
    const char* kind;
    std::function<ZolSolutionsZolPropertiesBase*()> shortForm;
    std::function<ZolSolutionsZolPropertiesBase*()> fullForm;  // kParams and "b"
    // Takes the record to copy; the members it is given are the same values the full form uses.
    std::function<ZolSolutionsZolPropertiesBase*(const ZolSolutionsZolPropertiesBase*)> copy;
    std::string printedOwn;  // the printed form up to the optional members
};

// Built on first call as a function-local static and shared by the tests that iterate it; no
// lambda captures anything, so the stored functions stay valid for the life of the program.
const std::vector<KindCase>& kindCases() {
    static const std::vector<KindCase> cases{
        {"ZolAPIResponseProperties",
         [] {
             return ZolSolutionsZolAPIResponseProperties_initWithApiEndpoint_responseCode_responseTime_responseData(
                 "/upload", "200", "350", "ok");
         },
         [] {
             // Arguments follow the order in the function name: the four own members, then the
             // params array with its count of 2, then the body.
             return ZolSolutionsZolAPIResponseProperties_initWithApiEndpoint_responseCode_responseTime_responseData_requestParams_requestBody(
                 "/upload", "200", "350", "ok", kParams, 2, "b");
         },
         [](const ZolSolutionsZolPropertiesBase* r) {
             return ZolSolutionsZolAPIResponseProperties_doCopyApiEndpoint_responseCode_responseTime_responseData_requestParams_requestBody(
                 r, "/upload", "200", "350", "ok", kParams, 2, "b");
         },
         "ZolAPIResponseProperties(apiEndpoint=/upload, responseCode=200, responseTime=350, "
         "responseData=ok"},
        {"ZolAppIdentifiedProperties",
         [] {
             return ZolSolutionsZolAppIdentifiedProperties_initWithAppName_appVersion("Zol", "1.2");
         },
         [] {
             return ZolSolutionsZolAppIdentifiedProperties_initWithAppName_appVersion_requestParams_requestBody(
                 "Zol", "1.2", kParams, 2, "b");
         },
         [](const ZolSolutionsZolPropertiesBase* r) {
             return ZolSolutionsZolAppIdentifiedProperties_doCopyAppName_appVersion_requestParams_requestBody(
                 r, "Zol", "1.2", kParams, 2, "b");
         },
         "ZolAppIdentifiedProperties(appName=Zol, appVersion=1.2"},
        {"ZolDeviceDataProperties",
         [] { return ZolSolutionsZolDeviceDataProperties_initWithDeviceData("pixel"); },
         [] {
             return ZolSolutionsZolDeviceDataProperties_initWithDeviceData_requestParams_requestBody(
                 "pixel", kParams, 2, "b");
         },
         [](const ZolSolutionsZolPropertiesBase* r) {
             return ZolSolutionsZolDeviceDataProperties_doCopyDeviceData_requestParams_requestBody(
                 r, "pixel", kParams, 2, "b");
         },
         "ZolDeviceDataProperties(deviceData=pixel"},
        {"ZolDeviceIdentifiedProperties",
         [] { return ZolSolutionsZolDeviceIdentifiedProperties_initWithDeviceId("dev-1"); },
         [] {
             return ZolSolutionsZolDeviceIdentifiedProperties_initWithDeviceId_requestParams_requestBody(
                 "dev-1", kParams, 2, "b");
         },
         [](const ZolSolutionsZolPropertiesBase* r) {
             return ZolSolutionsZolDeviceIdentifiedProperties_doCopyDeviceId_requestParams_requestBody(
                 r, "dev-1", kParams, 2, "b");
         },
         "ZolDeviceIdentifiedProperties(deviceId=dev-1"},
        {"ZolErrorProperties",
         [] {
             return ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage("E42", "gone");
         },
         [] {
             return ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage_requestParams_requestBody(
                 "E42", "gone", kParams, 2, "b");
         },
         [](const ZolSolutionsZolPropertiesBase* r) {
             return ZolSolutionsZolErrorProperties_doCopyErrorCode_errorMessage_requestParams_requestBody(
                 r, "E42", "gone", kParams, 2, "b");
         },
         "ZolErrorProperties(errorCode=E42, errorMessage=gone"},
        {"ZolMemoryInfoProperties",
         [] {
             return ZolSolutionsZolMemoryInfoProperties_initWithMemoryUsedInMB_freeMemoryInMB(
                 "512", "128");
         },
         [] {
             return ZolSolutionsZolMemoryInfoProperties_initWithMemoryUsedInMB_freeMemoryInMB_requestParams_requestBody(
                 "512", "128", kParams, 2, "b");
         },
         [](const ZolSolutionsZolPropertiesBase* r) {
             return ZolSolutionsZolMemoryInfoProperties_doCopyMemoryUsedInMB_freeMemoryInMB_requestParams_requestBody(
                 r, "512", "128", kParams, 2, "b");
         },
         "ZolMemoryInfoProperties(memoryUsedInMB=512, freeMemoryInMB=128"},
        {"ZolPermissionProperties",
         [] { return ZolSolutionsZolPermissionProperties_initWithPermissions(kPermissions, 2); },
         [] {
             // The permissions array and its count come before the params array and its count, so
             // arrays and counts alternate.
             return ZolSolutionsZolPermissionProperties_initWithPermissions_requestParams_requestBody(
                 kPermissions, 2, kParams, 2, "b");
         },
         [](const ZolSolutionsZolPropertiesBase* r) {
             return ZolSolutionsZolPermissionProperties_doCopyPermissions_requestParams_requestBody(
                 r, kPermissions, 2, kParams, 2, "b");
         },
         "ZolPermissionProperties(permissions=[camera, microphone]"},
        {"ZolSDKConfigurationProperties",
         [] { return ZolSolutionsZolSDKConfigurationProperties_initWithConfiguration("cfg"); },
         [] {
             return ZolSolutionsZolSDKConfigurationProperties_initWithConfiguration_requestParams_requestBody(
                 "cfg", kParams, 2, "b");
         },
         [](const ZolSolutionsZolPropertiesBase* r) {
             return ZolSolutionsZolSDKConfigurationProperties_doCopyConfiguration_requestParams_requestBody(
                 r, "cfg", kParams, 2, "b");
         },
         "ZolSDKConfigurationProperties(configuration=cfg"},
        {"ZolSDKResultProperties",
         [] { return ZolSolutionsZolSDKResultProperties_initWithResult("done"); },
         [] {
             return ZolSolutionsZolSDKResultProperties_initWithResult_requestParams_requestBody(
                 "done", kParams, 2, "b");
         },
         [](const ZolSolutionsZolPropertiesBase* r) {
             return ZolSolutionsZolSDKResultProperties_doCopyResult_requestParams_requestBody(
                 r, "done", kParams, 2, "b");
         },
         "ZolSDKResultProperties(result=done"},
    };
    return cases;
}

// For each kind the test compares both descriptions, then checks that copying the short form with
// the full set of members gives a record that equals, and hashes like, the full form.
TEST(PropertyRecords, EveryFormOfEveryValueRecordPutsEachArgumentInItsPlace) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.kind);
        const Record shortForm = held(c.shortForm());
        const Record fullForm = held(c.fullForm());
        // Both initialisers must succeed before .get() is used; if either returns null, the last
        // error says why.
        ASSERT_TRUE(shortForm && fullForm) << lastError();
        // Absent params and body are printed as null rather than left out, e.g.
        // "ZolDeviceDataProperties(deviceData=pixel, requestParams=null, requestBody=null)".
        EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_description(shortForm.get())),
                  c.printedOwn + ", requestParams=null, requestBody=null)");
        EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_description(fullForm.get())),
                  c.printedOwn + kOptionalPrinted);

        // A copy of the short form with the full set of members is the full form, as a value.
        const Record copy = held(c.copy(shortForm.get()));
        ASSERT_TRUE(copy) << lastError();
        // isEqual compares by value, so two separately created records with the same members count
        // as equal.
        EXPECT_TRUE(ZolSolutionsZolPropertiesBase_isEqual(copy.get(), fullForm.get()));
        EXPECT_EQ(ZolSolutionsZolPropertiesBase_hash(copy.get()),
                  ZolSolutionsZolPropertiesBase_hash(fullForm.get()));
        // The two forms differ only in their absent optional members, so this shows that absence
        // takes part in equality.
        EXPECT_FALSE(ZolSolutionsZolPropertiesBase_isEqual(shortForm.get(), fullForm.get()));
        // A false from isEqual is a result, not a failure, so no message is set; the successful
        // calls before it have already cleared any earlier one.
        EXPECT_EQ(lastError(), kNull) << "a false that is a value leaves no message";
    }
}

TEST(PropertyRecords, EachCopyRefusesARecordOfAnotherKind) {
    // A ZolDefaultProperties record belongs to none of the kinds in kindCases, so every copy must
    // refuse it.
    const Record other = held(ZolSolutionsZolDefaultProperties_init());
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.kind);
        // The copy returns null instead of converting, and the message names both the actual kind
        // and the wanted one, e.g. "record is a ZolDefaultProperties, not a ZolErrorProperties".
        EXPECT_EQ(c.copy(other.get()), nullptr);
        EXPECT_NE(
            lastError().find("record is a ZolDefaultProperties, not a " + std::string(c.kind)),
            std::string::npos)
            << lastError();
    }
}

// Each accessor is tried on its own kind, on a record of another kind and on null; each failure's
// message is checked right away, before the next call can clear it.
TEST(PropertyRecords, AccessorsGiveBackEachMemberAndRefuseOtherKinds) {
    const Record api = held(
        ZolSolutionsZolAPIResponseProperties_initWithApiEndpoint_responseCode_responseTime_responseData(
            "/upload", "200", "350", "ok"));
    const Record app =
        held(ZolSolutionsZolAppIdentifiedProperties_initWithAppName_appVersion("Zol", "1.2"));
    const Record data = held(ZolSolutionsZolDeviceDataProperties_initWithDeviceData("pixel"));
    const Record device = held(ZolSolutionsZolDeviceIdentifiedProperties_initWithDeviceId("dev-1"));
    const Record error =
        held(ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage("E42", "gone"));
    const Record memory = held(
        ZolSolutionsZolMemoryInfoProperties_initWithMemoryUsedInMB_freeMemoryInMB("512", "128"));
    const Record permissions =
        held(ZolSolutionsZolPermissionProperties_initWithPermissions(kPermissions, 2));
    const Record configuration =
        held(ZolSolutionsZolSDKConfigurationProperties_initWithConfiguration("cfg"));
    const Record result = held(ZolSolutionsZolSDKResultProperties_initWithResult("done"));

    // read matches the C accessors' signature, so every accessor below fits one table.
    struct Case {
        const char* accessor;
        char* (*read)(const ZolSolutionsZolPropertiesBase*);
        const ZolSolutionsZolPropertiesBase* record;
        std::string expected;
    };
    // Scalar members come back as the text they were given; permissions come back as a compact
    // JSON array, not as the bracketed list the description prints.
    const std::vector<Case> cases{
        {"apiEndpoint", ZolSolutionsZolAPIResponseProperties_apiEndpoint, api.get(), "/upload"},
        {"responseCode", ZolSolutionsZolAPIResponseProperties_responseCode, api.get(), "200"},
        {"responseTime", ZolSolutionsZolAPIResponseProperties_responseTime, api.get(), "350"},
        {"responseData", ZolSolutionsZolAPIResponseProperties_responseData, api.get(), "ok"},
        {"appName", ZolSolutionsZolAppIdentifiedProperties_appName, app.get(), "Zol"},
        {"appVersion", ZolSolutionsZolAppIdentifiedProperties_appVersion, app.get(), "1.2"},
        {"deviceData", ZolSolutionsZolDeviceDataProperties_deviceData, data.get(), "pixel"},
        {"deviceId", ZolSolutionsZolDeviceIdentifiedProperties_deviceId, device.get(), "dev-1"},
        {"errorCode", ZolSolutionsZolErrorProperties_errorCode, error.get(), "E42"},
        {"errorMessage", ZolSolutionsZolErrorProperties_errorMessage, error.get(), "gone"},
        {"memoryUsedInMB", ZolSolutionsZolMemoryInfoProperties_memoryUsedInMB, memory.get(), "512"},
        {"freeMemoryInMB", ZolSolutionsZolMemoryInfoProperties_freeMemoryInMB, memory.get(), "128"},
        {"permissions", ZolSolutionsZolPermissionProperties_permissions, permissions.get(),
         R"(["camera","microphone"])"},
        {"configuration", ZolSolutionsZolSDKConfigurationProperties_configuration,
         configuration.get(), "cfg"},
        {"result", ZolSolutionsZolSDKResultProperties_result, result.get(), "done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accessor);
        // On its own kind, the accessor gives back exactly the text the initialiser took.
        EXPECT_EQ(taken(c.read(c.record)), c.expected);
        // A record of another kind: the error record, or for the error accessors the app record.
        const ZolSolutionsZolPropertiesBase* other =
            c.record == error.get() ? app.get() : error.get();
        EXPECT_EQ(taken(c.read(other)), kNull);
        EXPECT_NE(lastError().find("not a "), std::string::npos) << lastError();
        // A null record is refused with its own message, distinct from the wrong-kind one above.
        EXPECT_EQ(taken(c.read(nullptr)), kNull);
        EXPECT_NE(lastError().find("record must not be NULL"), std::string::npos) << lastError();
    }
}

TEST(PropertyRecords, AbsentAndEmptyOptionalMembersStayApart) {
    // A one-element array passed with a count of 0: the pointer is non-null but no entry is read,
    // so its null key and value are never seen, and the params are present but empty.
    const ZolSolutionsRequestParam none[1] = {{nullptr, nullptr}};
    const Record absent = held(
        ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage_requestParams_requestBody(
            "E", "m", nullptr, 0, nullptr));
    const Record empty = held(
        ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage_requestParams_requestBody(
            "E", "m", none, 0, ""));

    // An absent member reads back as null without setting a message, while the empty record below
    // gives "{}" and "", so a caller can tell the two cases apart.
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_requestParams(absent.get())), kNull);
    EXPECT_EQ(lastError(), kNull) << "absent is not a failure";
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_requestBody(absent.get())), kNull);
    EXPECT_EQ(lastError(), kNull);
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_requestParams(empty.get())), "{}");
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_requestBody(empty.get())), "");
    // The two records differ only in absent versus empty members, and isEqual keeps them apart.
    EXPECT_FALSE(ZolSolutionsZolPropertiesBase_isEqual(absent.get(), empty.get()));
    // Empty members print as {} and as nothing after "requestBody=", not as null.
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_description(empty.get())),
              "ZolErrorProperties(errorCode=E, errorMessage=m, requestParams={}, requestBody=)");
}

TEST(PropertyRecords, RequestParamsKeepTheirOrderAndARepeatedKeyItsFirstPlace) {
    // The key "z" appears twice: the later value "3" replaces "1", but "z" keeps its first place,
    // so the result is {"z":"3","a":"2"} and not "a" first.
    const ZolSolutionsRequestParam params[] = {{"z", "1"}, {"a", "2"}, {"z", "3"}};
    const Record record = held(
        ZolSolutionsZolDefaultProperties_initWithRequestParams_requestBody(params, 3, nullptr));
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_requestParams(record.get())),
              R"({"z":"3","a":"2"})");
}

// Two ZolDefaultProperties made the same way are still unequal, so equality here is identity; the
// description is the qualified kind name followed by "@", not a list of members.
TEST(PropertyRecords, ADefaultPropertiesEqualsOnlyItself) {
    const Record one = held(ZolSolutionsZolDefaultProperties_init());
    const Record two = held(ZolSolutionsZolDefaultProperties_init());
    EXPECT_TRUE(ZolSolutionsZolPropertiesBase_isEqual(one.get(), one.get()));
    EXPECT_FALSE(ZolSolutionsZolPropertiesBase_isEqual(one.get(), two.get()));
    // rfind with a start position of 0 can only match at the very start, so a result of 0 means
    // the description begins with that name.
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_description(one.get()))
                  .rfind("model.properties.ZolDefaultProperties@", 0),
              0u);
}

// The first checks expect that no tracker has been created yet; once one has been made, and even
// released, the record reports that tracker's platform, client and person.
TEST(PropertyRecords, IdentityAndRenderingFailBeforeAnyTrackerAndFollowTheNewestAfter) {
    const Record record =
        held(ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage("E42", "a \"b\"\n"));
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_platform(record.get())), kNull);
    EXPECT_NE(lastError().find("'platform'"), std::string::npos) << lastError();
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_toJsonElement(record.get())), kNull);
    EXPECT_NE(lastError().find("ZolNotInitializedError"), std::string::npos) << lastError();

    ZolSolutionsZolTracker* tracker =
        ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
            "s", ZolSolutionsZolPlatform_reactNativeIos, "client-9", "person-9");
    ASSERT_NE(tracker, nullptr) << lastError();
    // The tracker is released straight away, yet the checks below still read its values, so
    // releasing it does not undo what it set.
    ZolSolutionsZolTracker_release(tracker);

    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_platform(record.get())), "react_native_ios");
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_clientId(record.get())), "client-9");
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_personId(record.get())), "person-9");
    const std::string timestamp = taken(ZolSolutionsZolPropertiesBase_timestamp(record.get()));
    // The timestamp moves, so only its shape is checked, against kTimestamp.
    EXPECT_TRUE(std::regex_match(timestamp, kTimestamp)) << timestamp;
    // The identity fields taken from the tracker render first and the kind's own members after
    // them; the timestamp is masked before the comparison.
    EXPECT_EQ(withTimestampMarked(taken(ZolSolutionsZolPropertiesBase_toJsonElement(record.get()))),
              R"({"platform":"react_native_ios","clientId":"client-9","personId":"person-9",)"
              R"("timestamp":"<TIMESTAMP>","errorCode":"E42","errorMessage":"a \"b\"\n"})");
}

TEST(PropertyRecords, TextThatIsNotUtf8IsKeptAndRenderedWithReplacementCharacters) {
    // A tracker is made and released only so that the identity fields the rendering below needs
    // are set.
    ZolSolutionsZolTracker_release(
        ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
            "s", ZolSolutionsZolPlatform_nativeAndroid, "c", "p"));
    const Record record =
        held(ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage("E", "a\xC3z"));
    ASSERT_TRUE(record) << lastError();
    // The accessor returns the stored bytes unchanged; only the JSON rendering replaces the stray
    // byte, with U+FFFD encoded as EF BF BD.
    EXPECT_EQ(taken(ZolSolutionsZolErrorProperties_errorMessage(record.get())), "a\xC3z");
    const std::string rendered = taken(ZolSolutionsZolPropertiesBase_toJsonElement(record.get()));
    EXPECT_NE(rendered.find("\"errorMessage\":\"a\xEF\xBF\xBDz\""), std::string::npos) << rendered;
}

// Each case puts one null where a text or array is needed; the initialiser must return null, and
// its message must name the argument, with its index for an entry and with the given count for an
// array.
TEST(PropertyRecords, MissingTextsAndArraysAreRefusedByName) {
    const ZolSolutionsRequestParam nullValue[] = {{"k", nullptr}};
    const char* const nullPermission[] = {"camera", nullptr};
    struct Case {
        const char* what;
        std::function<ZolSolutionsZolPropertiesBase*()> build;
        std::string named;
    };
    const std::vector<Case> cases{
        {"required text",
         [] { return ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage("E", nullptr); },
         "errorMessage must not be NULL"},
        {"params array with a count",
         [] {
             return ZolSolutionsZolDefaultProperties_initWithRequestParams_requestBody(nullptr, 2,
                                                                                       nullptr);
         },
         "requestParams must not be NULL when its count is 2"},
        {"param value",
         [&] {
             return ZolSolutionsZolDefaultProperties_initWithRequestParams_requestBody(nullValue, 1,
                                                                                       nullptr);
         },
         "requestParams[0].value must not be NULL"},
        {"permissions array with a count",
         [] { return ZolSolutionsZolPermissionProperties_initWithPermissions(nullptr, 1); },
         "permissions must not be NULL when its count is 1"},
        {"one permission",
         [&] { return ZolSolutionsZolPermissionProperties_initWithPermissions(nullPermission, 2); },
         "permissions[1] must not be NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.build(), nullptr);
        EXPECT_NE(lastError().find(c.named), std::string::npos) << lastError();
    }
    // A null array with a count of 0 is accepted and reads back as an empty JSON array.
    const Record empty = held(ZolSolutionsZolPermissionProperties_initWithPermissions(nullptr, 0));
    ASSERT_TRUE(empty) << "an empty list may be given as NULL: " << lastError();
    EXPECT_EQ(taken(ZolSolutionsZolPermissionProperties_permissions(empty.get())), "[]");
}

// When several arguments are faulty, the message names the first one in parameter order: errorCode
// before errorMessage, a text before the params, and the record being copied before all of its
// members.
TEST(PropertyRecords, SeveralFaultyArgumentsNameTheFirstInTheirOrder) {
    const ZolSolutionsRequestParam nullKey[] = {{nullptr, "v"}};
    struct Case {
        const char* what;
        std::function<ZolSolutionsZolPropertiesBase*()> build;
        std::string named;
    };
    const std::vector<Case> cases{
        {"two texts",
         [] {
             return ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage(nullptr, nullptr);
         },
         "errorCode must not be NULL"},
        {"a text before the params",
         [&] {
             return ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage_requestParams_requestBody(
                 "E", nullptr, nullKey, 1, nullptr);
         },
         "errorMessage must not be NULL"},
        {"the record copied before its members",
         [] {
             return ZolSolutionsZolErrorProperties_doCopyErrorCode_errorMessage_requestParams_requestBody(
                 nullptr, nullptr, nullptr, nullptr, 0, nullptr);
         },
         "record must not be NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.build(), nullptr);
        EXPECT_NE(lastError().find(c.named), std::string::npos) << lastError();
    }
}

// The JSON texts the C interface hands out are the compact form of the trees the C++ interface
// gives, byte for byte, escapes and replaced bytes included.
TEST(PropertyRecords, JsonTextsAreTheCompactFormOfTheirTrees) {
    // The client and person ids carry a quote, a control byte and a cut-off UTF-8 sequence, so the
    // rendered identity fields must be escaped and replaced.
    ZolSolutionsZolTracker_release(
        ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
            "s", ZolSolutionsZolPlatform_nativeIos, "c\"1\x01", "p\xF0\x9F"));
    // Mixes a tab, an invalid sequence, an empty string, valid multi-byte text and a DEL byte, so
    // every escaping and replacement path shows up in the permissions rendering.
    const char* const permissions[] = {"a\tb", "\xC3(", "", "\xE2\x82\xAC/\x7F"};
    const ZolSolutionsRequestParam params[] = {{"k\n", "\xFF"}, {"\"", "\\"}};
    const Record record =
        held(ZolSolutionsZolPermissionProperties_initWithPermissions_requestParams_requestBody(
            permissions, 4, params, 2, "b\xED\xA0\x80"));
    ASSERT_TRUE(record) << lastError();
    // The same members built through the C++ interface; its trees, dumped in compact form, are the
    // bytes the C texts must equal.
    const zolsolutions::ZolPermissionProperties same(
        {"a\tb", "\xC3(", "", "\xE2\x82\xAC/\x7F"},
        zolsolutions::ZolRequestParams{{"k\n", "\xFF"}, {"\"", "\\"}}, "b\xED\xA0\x80");
    // Indent -1 leaves out all whitespace, ensure_ascii false keeps non-ASCII bytes as they are,
    // and replace turns invalid UTF-8 into U+FFFD instead of throwing.
    const auto compact = [](const nlohmann::ordered_json& tree) {
        return tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };

    // Timestamps are masked on both sides, because the two renderings may be taken at different
    // moments.
    EXPECT_EQ(withTimestampMarked(taken(ZolSolutionsZolPropertiesBase_toJsonElement(record.get()))),
              withTimestampMarked(compact(same.toJsonElement())));
    EXPECT_EQ(taken(ZolSolutionsZolPermissionProperties_permissions(record.get())),
              compact(nlohmann::ordered_json(same.permissions())));
    // An ordered_json object keeps keys in insertion order, which matches the order the params
    // were given; a plain nlohmann::json would sort them.
    nlohmann::ordered_json paramsTree = nlohmann::ordered_json::object();
    // Dereferencing requestParams() here relies on the params being present, which holds because
    // two were passed to the constructor.
    for (const auto& [key, value] : *same.requestParams()) {
        paramsTree[key] = value;
    }
    EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_requestParams(record.get())),
              compact(paramsTree));
}

}  // namespace
