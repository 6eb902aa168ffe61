/*
 * Takes the single instance through its whole life and tries both forbidden calls on the way: a
 * delete before the first create, and a second create.
 */
#include "io/IOP/CStandardIOPointLoader.h"

#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

TEST(CStandardIOPointLoaderDeathTest, OneInstanceAtATime)
{
    const auto fatal = ::testing::ExitedWithCode(TCSI::kAssertionExitCode);
    EXPECT_EQ(IOP::CStandardIOPointLoader::getInstance(), nullptr);
    // EXPECT_EXIT runs its statement in a child process, so the fatal exit leaves the instance
    // pointer of this process as it was.
    EXPECT_EXIT(IOP::CStandardIOPointLoader::deleteInstance(), fatal, "Assertion failed");
    IOP::CStandardIOPointLoader::createInstance();
    EXPECT_NE(IOP::CStandardIOPointLoader::getInstance(), nullptr);
    EXPECT_EXIT(IOP::CStandardIOPointLoader::createInstance(), fatal, "Assertion failed");
    IOP::CStandardIOPointLoader::deleteInstance();
    EXPECT_EQ(IOP::CStandardIOPointLoader::getInstance(), nullptr);
}
