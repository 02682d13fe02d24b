// The version a host reads at run time is the project's (CMake passes it to this test too), the
// same through C and C++, and reading it leaves the last error alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cabi/CTexts.hpp"
#include "zolsolutions/ZolVersion.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

TEST(Version, IsTheProjectsThroughCAndCxxAlike) {
    const char* text = ZolSolutions_version();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, ZOL_EXPECTED_VERSION);
    EXPECT_EQ(zolsolutions::version(), ZOL_EXPECTED_VERSION);
    EXPECT_EQ(text, ZolSolutions_version()) << "a static text: the same pointer every time";
    EXPECT_EQ(std::string(text).substr(0, std::strlen(ZOL_EXPECTED_MAJOR) + 1),
              std::string(ZOL_EXPECTED_MAJOR) + ".");
}

TEST(Version, ReadingItLeavesTheLastErrorAlone) {
    EXPECT_EQ(ZolSolutionsZolFeatureToggleResponse_fromJsonJson(nullptr), nullptr);
    const std::string message = zoltest::lastError();
    ASSERT_FALSE(message.empty());
    ZolSolutions_version();
    EXPECT_EQ(zoltest::lastError(), message);
}

}  // namespace
