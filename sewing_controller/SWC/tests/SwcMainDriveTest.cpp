// The main-drive strategy's base: the running state and the reports to the core, and the
// operations that only a concrete strategy may answer.
#include "sewing_controller/SWC/modes/CSwcMainDrive.h"

#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The base class can be used alone for this part: it keeps the running state and passes four kinds
// of reports on. The death tests below cover the operations it cannot carry out itself.
TEST(CSwcMainDrive, ReportsTheShaftsStartAndStopToTheCoreAndKeepsTheRunningState)
{
    // Declared before the strategy, which keeps its address, so that it outlives it.
    swctest::RecordingSewingController core;
    SWC::CSwcMainDrive drive(&core);
    EXPECT_FALSE(drive.isMainDriveRunning());
    drive.notifyMainDriveStarted();
    EXPECT_TRUE(drive.isMainDriveRunning());
    // The number is passed on unchanged: 0 and 4 appear again in the expected entries. Neither of
    // these two reports may touch the running state.
    drive.notifyImmediatelyBeforeStart(0);
    drive.notifyImmediatelyBeforeStartFailed(4);
    drive.notifyMainDriveStopped();
    EXPECT_FALSE(drive.isMainDriveRunning());
    // The log is compared as a whole, so it also proves the order and that each call caused
    // exactly one report.
    EXPECT_EQ(core.take(), (Calls{"notifyMachineStarted", "notifyImmediatelyBeforeStart 0",
                                  "notifyImmediatelyBeforeStartFailed 4", "notifyMachineStopped"}));
    // The base has nothing to start and no stop controller to reset.
    EXPECT_FALSE(drive.doStartBehavior());
    EXPECT_FALSE(drive.resetSwcZRLStopController());
    // The log was emptied just above, so an empty one here shows that the two refused calls
    // reported nothing.
    EXPECT_EQ(core.take(), Calls{});
}

// Reaching one of these operations in the base means that a concrete strategy failed to override
// it. The process must then end with the assertion's exit code and a trace that names the
// operation, instead of carrying on without effect.
TEST(CSwcMainDriveDeathTest, TheStrategysOwnOperationsStopWithAnErrorTraceInTheBase)
{
    swctest::RecordingSewingController core;
    SWC::CSwcMainDrive drive(&core);
    // Set before the first dying process starts, so that each of them has error traces enabled.
    // The line is reset at the end, as the level is global.
    SWC::g_trace.setLevel(TCSI::kTraceError);
    // The texts are parts of a regular expression, hence the escaped parentheses. Arguments belong
    // to the trace: the restriction row matches "CSwcMainDrive::doSetSpeedRestriction( 600 )  base
    // class does nothing". A new operation of this kind needs a row here.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"doConfirmReadyForStart\\( sewing \\)", [&] { drive.doConfirmReadyForStart("sewing"); }},
        {"doDisableStart\\(\\)", [&] { drive.doDisableStart(); }},
        {"doEnableStart\\(\\)", [&] { drive.doEnableStart(); }},
        {"doRegisterImmediatelyBeforeStart\\(\\)", [&] { drive.doRegisterImmediatelyBeforeStart(); }},
        {"doRegisterMainDriveForZRL\\(\\)", [&] { drive.doRegisterMainDriveForZRL(); }},
        {"doRegisterMainDriveForZRLFreeHandSewing\\(\\)", [&] { drive.doRegisterMainDriveForZRLFreeHandSewing(); }},
        {"doRegisterMainDriveForRegularSewing\\(\\)", [&] { drive.doRegisterMainDriveForRegularSewing(); }},
        {"doReleaseBreakAtBottom\\(\\)", [&] { drive.doReleaseBreakAtBottom(); }},
        {"doReleaseBreakAtPreselected\\(\\)", [&] { drive.doReleaseBreakAtPreselected(); }},
        {"doReleaseBreakAtTop\\(\\)", [&] { drive.doReleaseBreakAtTop(); }},
        {"doReleaseCancelFading\\(\\)", [&] { drive.doReleaseCancelFading(); }},
        {"doReleaseStartFading\\(\\)", [&] { drive.doReleaseStartFading(); }},
        {"doReleaseStopPositionReached\\(\\)", [&] { drive.doReleaseStopPositionReached(); }},
        {"doRevokeAllRestrictions\\(\\)", [&] { drive.doRevokeAllRestrictions(); }},
        {"doRevokeConditions\\(\\)", [&] { drive.doRevokeConditions(); }},
        {"doRevokeConditionsForThreadlessSitchingMode\\(\\)",
         [&] { drive.doRevokeConditionsForThreadlessSitchingMode(); }},
        {"doRevokeSpeedRestriction\\(\\)", [&] { drive.doRevokeSpeedRestriction(); }},
        {"doSetConditionsForZRLMode\\(\\)", [&] { drive.doSetConditionsForZRLMode(); }},
        {"doSetConditionsForFreeHandSewingMode\\(\\)", [&] { drive.doSetConditionsForFreeHandSewingMode(); }},
        {"doSetConditionsForServiceBalanceAdjustmentMode\\(\\)",
         [&] { drive.doSetConditionsForServiceBalanceAdjustmentMode(); }},
        {"doSetConditionsForSewingMode\\(\\)", [&] { drive.doSetConditionsForSewingMode(); }},
        {"doSetConditionsForThreadlessStitchingMode\\(\\)", [&] { drive.doSetConditionsForThreadlessStitchingMode(); }},
        {"doSetSpeedRestriction\\( 600 \\)", [&] { drive.doSetSpeedRestriction(600); }},
        {"doUnregisterImmediatelyBeforeStart\\(\\)", [&] { drive.doUnregisterImmediatelyBeforeStart(); }},
        {"doUnregisterMainDrive\\(\\)", [&] { drive.doUnregisterMainDrive(); }},
        {"setSwcZRLStopController\\(\\)", [&] { drive.setSwcZRLStopController(); }},
    };
    for (const auto& [text, call] : cases) {
        SCOPED_TRACE(text);
        // The statement runs in a child process, so the strategy of the test itself is not touched
        // and serves all rows. A call that returned would fail the row, because the exit code
        // would be missing.
        EXPECT_EXIT(
            {
                // The dying process shows its console trace lines on the error stream, where the
                // death test looks.
                ::dup2(STDERR_FILENO, STDOUT_FILENO);
                TCS::CConsoleTraceController console;
                TCSI::setTraceController(&console);
                call();
            },
            ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
            std::string("CSwcMainDrive::") + text + "  base class does nothing");
    }
    SWC::g_trace.resetLevel();
}

TEST(CSwcMainDriveDeathTest, NeedsItsController)
{
    // The constructor itself has to stop on a null controller. The empty expression matches any
    // output, so only the exit code is checked here.
    EXPECT_EXIT(SWC::CSwcMainDrive drive(nullptr), ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "");
}

} // namespace
