/*
 * Checks the global slot for the UI-thread holder: a holder can be installed and looked up,
 * terminating empties the slot, and misuse ends the process.
 */
#include "framework/THMI/IWinThread.h"

#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

namespace {

class FakeHolder : public THMI::IWinThread {
public:
    FwThread* getThread() override { return nullptr; }
    void terminate() override { ++terminated; }
    int terminated = 0;
};

} // namespace

TEST(IWinThread, HolderIsInstalledOnceAndForgottenWhenTerminated)
{
    FakeHolder holder;
    THMI::IWinThread::setInstance(&holder);
    EXPECT_EQ(THMI::IWinThread::getInstance(), &holder);
    // Emptying the slot matters beyond this test, because the holder is on the stack and a later
    // setInstance would assert.
    THMI::IWinThread::terminateInstance();
    EXPECT_EQ(holder.terminated, 1);
    EXPECT_FALSE(THMI::IWinThread::hasInstance());
}

TEST(IWinThreadDeathTest, MisuseEndsTheProcessWithTheAssertion)
{
    FakeHolder holder;
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    EXPECT_EXIT(THMI::IWinThread::getInstance(), assertion, "Assertion failed! .*IWinThread.cpp:45");
    EXPECT_EXIT(THMI::IWinThread::terminateInstance(), assertion, "Assertion failed! .*IWinThread.cpp:37");
    // Both installs happen in the child process, so this process's slot stays empty.
    EXPECT_EXIT(
        {
            THMI::IWinThread::setInstance(&holder);
            THMI::IWinThread::setInstance(&holder);
        },
        assertion, "Assertion failed! .*IWinThread.cpp:52");
}
