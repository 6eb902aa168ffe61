// The helper's numbers and comma lists.
#include "sewing_controller/SWC/core/CSWCHelper.h"

#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SWC::CSWCHelper;

TEST(CSWCHelperNumbers, MapsLinearlyAndLeavesAValueWhoseSourceRangeIsEmpty)
{
    float value = 0.5f;
    CSWCHelper::mapRange(0.0f, 1.0f, 0.0f, 100.0f, value);
    EXPECT_FLOAT_EQ(value, 50.0f);
    value = 0.3f;
    CSWCHelper::mapRange(-1.0f, 1.0f, 1.0f, 0.0f, value);
    EXPECT_FLOAT_EQ(value, 0.35f);

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    value = 0.7f;
    CSWCHelper::mapRange(0.4f, 0.4f, 0.0f, 1.0f, value);
    EXPECT_FLOAT_EQ(value, 0.7f) << "no division by zero";
    EXPECT_NE(capture.text().find("empty source range"), std::string::npos) << capture.text();
    EXPECT_DOUBLE_EQ(CSWCHelper::hypotenuse(3.0, -4.0), 5.0);
}

TEST(CSWCHelperLists, SelectsAndRemovesTokens)
{
    struct Case {
        const char* needle;
        const char* list;
        const char* selected;
        const char* removed;
        bool anyLeft;
    };
    const Case cases[] = {
        {"B", "A1,B2,C3", "B2", "A1,C3", true}, {"X", "X1,X2", "X1,X2", "X2", false},
        {"", "A1,B2", "A1,B2", "B2", false},    {"A", "", "", "", false},
        {"A", "A1,,B2", "A1", ",B2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.needle) + " in " + c.list);
        std::string result = "old";
        CSWCHelper::selectTokensContaining(c.needle, c.list, result);
        EXPECT_EQ(result, c.selected);
        EXPECT_EQ(CSWCHelper::removeTokensContaining(c.needle, c.list, result), c.anyLeft);
        EXPECT_EQ(result, c.removed);
    }

    std::string result;
    CSWCHelper::selectTokensContainedIn("FOOT_A,FOOT_B,FOOT_C", "use FOOT_C or FOOT_A", result);
    EXPECT_EQ(result, "FOOT_A,FOOT_C");

    std::string token = ">";
    EXPECT_EQ(CSWCHelper::readToken(3, ',', "A1,B2,C3", token), 5u);
    EXPECT_EQ(token, ">B2") << "appended";
    EXPECT_EQ(CSWCHelper::readToken(6, ',', "A1,B2,C3", token), 8u);
}

} // namespace
