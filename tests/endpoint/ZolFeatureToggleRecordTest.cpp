/*
 * Checks the three nested records built directly in code rather than read from text. It covers
 * their printed forms through operator<< and toString, their hash at every level, equality and
 * copy, and toJson with a round trip through fromJson. It also checks the test-side
 * readToggleTree, started at an inner level.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "endpoint/FeatureToggleTreeReader.hpp"
#include "model/featuretoggle/ZolFeatureToggleLevels.hpp"
#include "zolsolutions/model/featuretoggle/ZolFeatureToggleResponse.hpp"

namespace zolsolutions {
namespace {

ZolFeatureToggleResponse document(bool on) {
    return ZolFeatureToggleResponse(ZolFeatureToggleFields(ZolBooleanValue(on)));
}

// Goes through operator<<, so the streamed form can be compared with toString.
template <typename Record>
std::string printed(const Record& record) {
    std::ostringstream out;
    out << record;
    return out.str();
}

TEST(ZolFeatureToggleRecords, PrintedFormsNestAllTheWayDown) {
    const auto on = document(true);
    EXPECT_EQ(on.toString(),
              "ZolFeatureToggleResponse(fields=ZolFeatureToggleFields(enabled=ZolBooleanValue("
              "booleanValue=true)))");
    EXPECT_EQ(printed(on), on.toString());
    EXPECT_EQ(printed(on.fields()),
              "ZolFeatureToggleFields(enabled=ZolBooleanValue(booleanValue=true))");
    EXPECT_EQ(printed(ZolBooleanValue(false)), "ZolBooleanValue(booleanValue=false)");
}

TEST(ZolFeatureToggleRecords, HashIsTheBooleanHashAtEveryLevel) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        // The response, its fields and its enabled record all give the same hash for a given
        // answer. These are the two fixed values the test expects, one for true and one for false.
        const std::int32_t expected = on ? 1231 : 1237;
        const auto response = document(on);
        EXPECT_EQ(response.hashCode(), expected);
        EXPECT_EQ(response.fields().hashCode(), expected);
        EXPECT_EQ(response.fields().enabled().hashCode(), expected);
    }
}

TEST(ZolFeatureToggleRecords, EqualityAndCopy) {
    EXPECT_EQ(document(true), document(true));
    EXPECT_NE(document(true), document(false));

    // copy takes the replacement inner record and returns a new record. The check is therefore
    // made on the result, not on the temporary it was called on.
    const auto off = document(true).copy(ZolFeatureToggleFields(ZolBooleanValue(false)));
    EXPECT_EQ(off, document(false));
    EXPECT_EQ(off.fields().copy(ZolBooleanValue(true)), document(true).fields());
    EXPECT_FALSE(ZolBooleanValue(true).copy(false).booleanValue());
}

TEST(ZolFeatureToggleRecords, WritingGivesTheSmallestFormAndReadsBack) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        const std::string flag = on ? "true" : "false";
        const auto response = document(on);

        EXPECT_EQ(response.toJson(), R"({"fields":{"enabled":{"booleanValue":)" + flag + "}}}");
        EXPECT_EQ(response.fields().toJson(), R"({"enabled":{"booleanValue":)" + flag + "}}");
        EXPECT_EQ(response.fields().enabled().toJson(), R"({"booleanValue":)" + flag + "}");
        // The smallest form written by toJson must read back to an equal record.
        EXPECT_EQ(ZolFeatureToggleResponse::fromJson(response.toJson()), response);
    }
}

// readToggleTree starts at the level of the record requested. Here the object is read as
// ZolFeatureToggleFields without a "fields" wrapper, and its extra "x" member is ignored. The last
// check fixes the serial name the level table holds for the top record.
TEST(ZolFeatureToggleRecords, EachLevelIsReadFromItsOwnRecord) {
    const auto fields =
        nlohmann::ordered_json::parse(R"({"x":1,"enabled":{"booleanValue":false}})");

    EXPECT_EQ(zoltest::readToggleTree<ZolFeatureToggleFields>(fields),
              ZolFeatureToggleFields(ZolBooleanValue(false)));
    EXPECT_EQ(zoltest::readToggleTree<ZolBooleanValue>(fields["enabled"]), ZolBooleanValue(false));
    EXPECT_EQ(detail::kFeatureToggleLevels[detail::featureToggleLevelOf<ZolFeatureToggleResponse>()]
                  .serialName,
              "model.featuretoggle.ZolFeatureToggleResponse");
}

}  // namespace
}  // namespace zolsolutions
