/*
 * Checks the version text, the comparisons and the fatal limits of CVersionInfo. The death tests
 * expect the process to end with the assertion exit code and a message naming the failed check's
 * place in CVersionInfo.cpp, so moving those checks means updating the expected text.
 */
#include "framework/VER/CVersionInfo.h"

#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

TEST(CVersionInfo, FormatsNameAndTwoDigitNumbers)
{
    EXPECT_EQ(VER::CVersionInfo("X", 1, 2, 3).getVersionString(), "X_V01.02.03");
    EXPECT_EQ(VER::CVersionInfo("EmulatorTolvane300", 32, 30, 50).getVersionString(), "EmulatorTolvane300_V32.30.50");
    std::string withBuild = VER::CVersionInfo("X", 99, 0, 7).getVersionStringWithBuild();
    // "X_V99.00.07 Mmm dd yyyy hh:mm:ss"
    ASSERT_EQ(withBuild.size(), std::string("X_V99.00.07 Dec 13 2026 12:34:56").size()) << withBuild;
    EXPECT_EQ(withBuild.substr(0, 12), "X_V99.00.07 ");
    // Name and version take 11 characters, then come a space, the 11-character date and another
    // space, so the time starts at index 24 and its colons stand at 26 and 29.
    EXPECT_EQ(withBuild[26], ':');
    EXPECT_EQ(withBuild[29], ':');
}

TEST(CVersionInfo, ComparesNameAndNumbers)
{
    VER::CVersionInfo base("X", 1, 2, 3);
    VER::CVersionInfo otherBuild("X", 1, 2, 4);
    EXPECT_TRUE(base.hasSameMajor(otherBuild));
    EXPECT_TRUE(base.hasSameMajorMinor(otherBuild));
    EXPECT_FALSE(base.isSameVersion(otherBuild));
    EXPECT_TRUE(base.isSameVersion(VER::CVersionInfo("X", 1, 2, 3)));
    // The name counts too: equal numbers under another name do not match.
    EXPECT_FALSE(base.hasSameMajor(VER::CVersionInfo("Y", 1, 2, 3)));
    EXPECT_FALSE(base.hasSameMajorMinor(VER::CVersionInfo("X", 1, 3, 3)));
}

TEST(CVersionInfoDeathTest, NumbersOfOneHundredOrMoreAndLongNamesAreFatal)
{
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    EXPECT_EXIT(VER::CVersionInfo("X", 100, 0, 0), assertion, "CVersionInfo.cpp:31");
    EXPECT_EXIT(VER::CVersionInfo("X", 0, 100, 0), assertion, "CVersionInfo.cpp:32");
    EXPECT_EXIT(VER::CVersionInfo("X", 0, 0, 100), assertion, "CVersionInfo.cpp:33");
    // The suffix _V01.02.03 takes 10 characters: 31 + 10 exceeds the limit of 40, while 30 + 10
    // just meets it.
    EXPECT_EXIT(VER::CVersionInfo(std::string(31, 'n'), 1, 2, 3).getVersionString(), assertion, "CVersionInfo.cpp:77");
    EXPECT_EQ(VER::CVersionInfo(std::string(30, 'n'), 1, 2, 3).getVersionString().size(), 40u);
}
