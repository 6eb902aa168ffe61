// Publishing a subsystem manager twice, or a null one, is a programming error of the start-up:
// the interface's set operation stops the program through the assertion handler.
#include "emulator/PFE/CListenerMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FWK.h"
#include "host_link/ADX/CDataExchangeMGR.h"
#include "machine/ASL/CAutomaticStitchLengthMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICTalix0/CUICTalix0MGR.h"

#include <gtest/gtest.h>

namespace {

// What the start-up has built when it publishes the managers: the framework and the system
// manager (the set operations register with it).
void buildSystemManager()
{
    // Each death statement calls this itself, so these instances are made only in the child
    // process and the next statement starts again without them.
    FWK::init(0, nullptr, 10, 100, true);
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
    SYM::CSystemMGR::createInstance();
}

// A regular expression matched against the child's error output: the brackets and the dot are
// escaped, and the folder and line number are left open, so "Assertion failed!
// (x/CManagerSingleton.h:42)" matches, while an assertion raised in another source file does not.
constexpr const char* kSingletonAssertion = "Assertion failed! \\(.*CManagerSingleton\\.h:[0-9]+\\)";

class ManagerSingletonDeathTest : public ::testing::Test {
protected:
    // In this style the child runs the test binary afresh up to the death statement, instead of
    // going on from a fork that would lack the parent's other threads.
    void SetUp() override { ::testing::FLAGS_gtest_death_test_style = "threadsafe"; }
};

TEST_F(ManagerSingletonDeathTest, SecondManagerOfAnInterfaceStopsTheProgram)
{
    EXPECT_EXIT(
        {
            buildSystemManager();
            SYMI::CManagerSingleton<ADXI::IDataExchangeMGR>::setInstance(new ADX::CDataExchangeMGR);
            SYMI::CManagerSingleton<ADXI::IDataExchangeMGR>::setInstance(new ADX::CDataExchangeMGR);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), kSingletonAssertion);
}

TEST_F(ManagerSingletonDeathTest, SecondManagerOfAnOwnClassStopsTheProgram)
{
    // The class's own setInstance is expected to end in the same header's assertion as the
    // interface's.
    EXPECT_EXIT(
        {
            buildSystemManager();
            ASL::CAutomaticStitchLengthMGR::setInstance(new ASL::CAutomaticStitchLengthMGR);
            ASL::CAutomaticStitchLengthMGR::setInstance(new ASL::CAutomaticStitchLengthMGR);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), kSingletonAssertion);
    // This is a new child: the manager published in the statement above does not exist here, and
    // the system manager has to be built again.
    EXPECT_EXIT(
        {
            buildSystemManager();
            PFE::CListenerMGR::setInstance(new PFE::CListenerMGR);
            PFE::CListenerMGR::setInstance(new PFE::CListenerMGR);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), kSingletonAssertion);
}

TEST_F(ManagerSingletonDeathTest, SecondUiManagerStopsTheProgram)
{
    EXPECT_EXIT(
        {
            buildSystemManager();
            UICI::IUICMGR::registerInstance(new UICTalix0::CUICTalix0MGR);
            UICI::IUICMGR::registerInstance(new UICTalix0::CUICTalix0MGR);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), kSingletonAssertion);
}

TEST_F(ManagerSingletonDeathTest, NullManagerStopsTheProgram)
{
    // One call is enough here, as null is refused with no manager published before it.
    EXPECT_EXIT(
        {
            buildSystemManager();
            ASL::CAutomaticStitchLengthMGR::setInstance(nullptr);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), kSingletonAssertion);
}

} // namespace
