// The main-drive strategy the core creates: the upper-shaft control it obtains per sewing mode,
// the conditions and restrictions it gives that control, the reports it passes to the core and the
// stop requests it hands to its fade-and-break controller. On a framework thread, with a recording
// control manager and a recording core.
#include "sewing_controller/SWC/modes/CSwcFadeAndBreakController.h"
#include "sewing_controller/SWC/modes/CSwcMainDriveComposition.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/RecordingUpperShaftControl.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using DriveCalls = std::vector<std::string>;
using Drive = SWC::CSwcMainDriveComposition;

// Holds one strategy on its own framework thread between two recorders: usc logs what reaches the
// control manager and its control, core logs what is reported upwards. Tests drive the strategy
// through on() and then compare both logs. Since take() also empties a log, a test must take or
// discard earlier calls before it checks a step.
class SwcMainDriveComposition : public msgitest::Framework {
protected:
    void SetUp() override
    {
        msgitest::Framework::SetUp();
        // Warnings have to be on because the last test looks for one in the captured trace.
        // TearDown resets the level, which is global and would otherwise carry over into other
        // tests.
        SWC::g_trace.setLevel(TCSI::kTraceWarning);
        thread = makeThread("SWCDRIVE", msgitest::kNormal);
        ASSERT_TRUE(runOn(thread, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        // The recording manager is installed before the strategy exists, so no registration can go
        // to another one.
        usc = &swctest::RecordingUpperShaftControlMGR::install();
        drive = makeOn<Drive>(thread, &core);
        // The behaviour has to start successfully before a test sends anything. The call goes
        // through on(), so whatever the start queues is handled here too.
        on([&](Drive& d) { EXPECT_TRUE(d.doStartBehavior()); });
        // Drops what the start itself may have logged, so that the tests can compare complete
        // lists from their first step.
        usc->take();
    }
    void TearDown() override
    {
        // The strategy goes first, while the framework and the thread it was made on are still
        // there.
        drive.reset();
        SWC::g_trace.resetLevel();
        msgitest::Framework::TearDown();
    }
    // Runs the steps on the strategy's thread, then lets it handle what they queued.
    void on(const std::function<void(Drive&)>& steps)
    {
        // An assertion that fails here leaves only on(), not the test that called it. The steps
        // capture by reference, which works because runOn() returns after they ran.
        ASSERT_TRUE(runOn(thread, [&] { steps(*drive); }));
        ASSERT_TRUE(runOn(thread, [] {}));
    }
    // Switches threadless stitching by sending parameter 440 as changed, with the boolean as its
    // value. There is no second, empty run as in on(), so the new value counts from the following
    // on() step, which is queued behind the message.
    void threadless(bool on)
    {
        ASSERT_TRUE(runOn(thread, [on] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                PARI::ParameterConstPtr(new PARI::CParameter(440, PARI::VariantPtr(new PARI::CVariant(on)))));
        }));
    }

    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    swctest::RecordingSewingController core;
    // Not owned. Its control member is the control the manager currently holds, and is null when
    // there is none.
    swctest::RecordingUpperShaftControlMGR* usc = nullptr;
    FwThread* thread = nullptr;
    // Declared after core, whose address the strategy keeps, so it would also be destroyed before
    // core if TearDown had not reset it already.
    msgitest::OnThreadPtr<Drive> drive;
};

TEST_F(SwcMainDriveComposition, EachSewingModeAsksForItsKindOfControlAndRegistersForBothReports)
{
    // The registration is a pointer to a member function, so one loop body covers the three ways
    // to register. Only the argument of the create call differs.
    struct Case {
        const char* name;
        void (Drive::*registration)();
        const char* create;
    };
    // Free-hand sewing asks for the same kind as regular sewing, 0. Only the stitch regulator asks
    // for kind 2.
    const Case cases[] = {
        {"regular", &Drive::doRegisterMainDriveForRegularSewing, "create 0"},
        {"free hand", &Drive::doRegisterMainDriveForZRLFreeHandSewing, "create 0"},
        {"stitch regulator", &Drive::doRegisterMainDriveForZRL, "create 2"},
    };
    // The cases share one strategy, so the second and third also show that a registration is
    // accepted again after an unregistration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        on([&](Drive& d) { (d.*c.registration)(); });
        EXPECT_EQ(usc->take(), (DriveCalls{c.create, "registerStartedCB", "registerStoppedCB"}));
        on([&](Drive& d) {
            // The fade-and-break controller must get the very control the manager created,
            // otherwise stop requests would go nowhere or to a stale one.
            EXPECT_EQ(d.getItsCSwcFadeAndBreakController()->getItsIUpperShaftControl(), usc->control.get());
            d.doUnregisterMainDrive();
        });
        // The stop report, the restrictions revoked, both reports withdrawn, the control released.
        EXPECT_EQ(usc->take(), (DriveCalls{"enableStart", "setMaxSpeed 2147483647", "unregisterStartedCB",
                                           "unregisterStoppedCB", "release"}));
        // One stop is reported although the shaft never started in this test. The log was not
        // taken after the registration, so the single entry also proves that registering reports
        // nothing to the core.
        EXPECT_EQ(core.take(), DriveCalls{"notifyMachineStopped"});
        // Checked in a later step than the release: the controller must not keep a pointer to a
        // control that is gone.
        on([&](Drive& d) { EXPECT_EQ(d.getItsCSwcFadeAndBreakController()->getItsIUpperShaftControl(), nullptr); });
    }
}

// The strategy stores the conditions of the last mode set, and threadless stitching only covers
// them. The four modes run on one registered strategy, so each case also replaces what the one
// before it stored.
TEST_F(SwcMainDriveComposition, ModeConditionsGoToTheControlAndThreadlessStitchingOverridesThemUntilRevoked)
{
    on([](Drive& d) {
        d.doRegisterMainDriveForRegularSewing();
        // Before any mode: the stored conditions are "none".
        d.doSetConditionsForThreadlessStitchingMode();
        d.doRevokeConditionsForThreadlessSitchingMode();
    });
    // These calls are discarded here. The next test checks the same sequence entry by entry.
    usc->take();
    struct Case {
        const char* name;
        void (Drive::*conditions)();
        const char* mode;
    };
    // Two modes share a condition name: the stitch regulator and free-hand sewing both expect
    // SWC_ZRLMode.
    const Case cases[] = {
        {"sewing", &Drive::doSetConditionsForSewingMode, "SWC_SewingMode"},
        {"stitch regulator", &Drive::doSetConditionsForZRLMode, "SWC_ZRLMode"},
        {"free hand", &Drive::doSetConditionsForFreeHandSewingMode, "SWC_ZRLMode"},
        {"balance", &Drive::doSetConditionsForServiceBalanceAdjustmentMode, "SWC_ServiceBalanceAdjustmentMode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the first case the expected entries are "setStartCondition SWC_SewingMode" and
        // "setRunCondition SWC_SewingMode", start before run.
        const std::string start = std::string("setStartCondition ") + c.mode;
        const std::string run = std::string("setRunCondition ") + c.mode;
        // The previous case left the parameter on. Without this reset the first check of the
        // second case would see the punching conditions.
        threadless(false);
        on([&](Drive& d) { (d.*c.conditions)(); });
        EXPECT_EQ(usc->take(), (DriveCalls{start, run}));
        threadless(true);
        on([&](Drive& d) { (d.*c.conditions)(); });
        // The same call as before now sends the punching conditions in place of the mode's own,
        // since the parameter is on.
        EXPECT_EQ(usc->take(), (DriveCalls{"setStartCondition SWC_PunchingMode", "setRunCondition SWC_PunchingMode"}));
        on([](Drive& d) { d.doRevokeConditionsForThreadlessSitchingMode(); });
        // The parameter is still on at this point, yet the mode's own pair comes back. Revoking
        // therefore goes by the stored conditions, not by the parameter, and a mode must store its
        // conditions even when they are overridden at once.
        EXPECT_EQ(usc->take(), (DriveCalls{start, run})) << "the mode's conditions were kept";
    }
}

TEST_F(SwcMainDriveComposition, TheNoneConditionsComeBackWhenNoModeWasSetBeforeThreadlessStitching)
{
    on([](Drive& d) {
        d.doRegisterMainDriveForRegularSewing();
        d.doSetConditionsForThreadlessStitchingMode();
        d.doRevokeConditionsForThreadlessSitchingMode();
    });
    // A registration alone sends no conditions: the first come with threadless stitching. As no
    // mode stored anything, revoking sends the explicit name "none" for start and run instead of
    // staying silent.
    EXPECT_EQ(usc->take(),
              (DriveCalls{"create 0", "registerStartedCB", "registerStoppedCB", "setStartCondition SWC_PunchingMode",
                          "setRunCondition SWC_PunchingMode", "setStartCondition none", "setRunCondition none"}));
}

TEST_F(SwcMainDriveComposition, RestrictionsStartPermissionAndStopsReachTheControl)
{
    on([](Drive& d) { d.doRegisterMainDriveForRegularSewing(); });
    usc->take();
    struct Case {
        const char* name;
        std::function<void(Drive&)> call;
        DriveCalls want;
    };
    // The order of the rows matters, because all run on the same strategy and registration. Each
    // "stop position" row answers the break request in the row above it and expects stopFading
    // twice. Revoking a speed restriction sends 2147483647, the largest signed 32-bit value, so it
    // works as no limit. Revoking the conditions sends nothing to the control.
    const Case cases[] = {
        {"restriction", [](Drive& d) { d.doSetSpeedRestriction(600); }, {"setMaxSpeed 600"}},
        {"revoke restriction", [](Drive& d) { d.doRevokeSpeedRestriction(); }, {"setMaxSpeed 2147483647"}},
        {"disable start", [](Drive& d) { d.doDisableStart(); }, {"disableStart"}},
        {"enable start", [](Drive& d) { d.doEnableStart(); }, {"enableStart"}},
        {"revoke all", [](Drive& d) { d.doRevokeAllRestrictions(); }, {"enableStart", "setMaxSpeed 2147483647"}},
        {"revoke conditions", [](Drive& d) { d.doRevokeConditions(); }, {}},
        {"fading", [](Drive& d) { d.doReleaseStartFading(); }, {"startFading"}},
        {"cancel fading", [](Drive& d) { d.doReleaseCancelFading(); }, {"stopFading"}},
        {"stop at the top", [](Drive& d) { d.doReleaseBreakAtTop(); }, {"stopAtNeedleTop 0"}},
        {"stop position", [](Drive& d) { d.doReleaseStopPositionReached(); }, {"stopFading", "stopFading"}},
        {"stop at the bottom", [](Drive& d) { d.doReleaseBreakAtBottom(); }, {"stopAtNeedleBottom 0"}},
        {"stop position", [](Drive& d) { d.doReleaseStopPositionReached(); }, {"stopFading", "stopFading"}},
        {"stop preselected", [](Drive& d) { d.doReleaseBreakAtPreselected(); }, {"stopAtPreselectedPosition 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        on(c.call);
        EXPECT_EQ(usc->take(), c.want);
    }
    // Taken once after all rows: none of these operations may report anything to the core, the
    // stop requests included.
    EXPECT_EQ(core.take(), DriveCalls{});
}

// Nothing is registered here, so each call must cope with a null control. The unregistration is
// the notable one, as it reports a stop to the core when a control is there.
TEST_F(SwcMainDriveComposition, WithoutAControlNothingReachesAnyoneNotEvenTheStopReportOfAnUnregistration)
{
    const std::vector<std::function<void(Drive&)>> calls = {
        [](Drive& d) { d.doSetSpeedRestriction(600); },
        [](Drive& d) { d.doRevokeAllRestrictions(); },
        [](Drive& d) { d.doDisableStart(); },
        [](Drive& d) { d.doSetConditionsForSewingMode(); },
        [](Drive& d) { d.doSetConditionsForThreadlessStitchingMode(); },
        [](Drive& d) { d.doRevokeConditionsForThreadlessSitchingMode(); },
        [](Drive& d) { d.doReleaseBreakAtTop(); },
        [](Drive& d) { d.doUnregisterMainDrive(); },
    };
    for (const auto& call : calls) {
        on(call);
    }
    EXPECT_EQ(usc->take(), DriveCalls{});
    EXPECT_EQ(core.take(), DriveCalls{});
    // The stop request above reached the fade-and-break controller without a control and must not
    // leave it in a state that waits for a shaft.
    on([](Drive& d) { EXPECT_STREQ(d.getItsCSwcFadeAndBreakController()->getStateName(), "waitingForStopped"); });
}

TEST_F(SwcMainDriveComposition, TheControlsReportsAndTheDrivesRequestsReachTheCore)
{
    on([](Drive& d) { d.doRegisterMainDriveForRegularSewing(); });
    // The next step dereferences the control, so a failed registration has to end the test here.
    ASSERT_NE(usc->control, nullptr);
    on([&](Drive& d) {
        // The recorder keeps the callbacks the strategy registered. Calling them on the strategy's
        // thread plays the part of the shaft. The running state must already have changed when the
        // callback returns, without waiting for another message.
        usc->control->started->onStarted();
        EXPECT_TRUE(d.isMainDriveRunning());
        usc->control->stopped->onStopped(true);
        EXPECT_FALSE(d.isMainDriveRunning());
        // A null message is accepted, and its report reaches the core with the value 0, as the
        // expected list shows.
        d.onMsgUMSImmediatelyBeforeStart(nullptr);
        d.onMsgUMSImmediatelyBeforeStartFailed(nullptr);
    });
    EXPECT_EQ(core.take(), (DriveCalls{"notifyMachineStarted", "notifyMachineStopped", "notifyImmediatelyBeforeStart 0",
                                       "notifyImmediatelyBeforeStartFailed 0"}));
}

// A second registration is refused by the control manager: the strategy is left without a
// control, withdraws from the one it had and warns. Deleting the strategy then releases the
// control the manager still holds for the thread, so no control outlives its strategy's callbacks.
TEST_F(SwcMainDriveComposition, ASecondRegistrationLeavesNoControlAndDeletionReleasesTheOneTheManagerHolds)
{
    on([](Drive& d) {
        d.doRegisterMainDriveForRegularSewing();
        d.doRegisterMainDriveForRegularSewing();
        EXPECT_EQ(d.getItsIUpperShaftControl(), nullptr);
        EXPECT_EQ(d.getItsCSwcFadeAndBreakController()->getItsIUpperShaftControl(), nullptr);
        // With the control gone the restriction must be dropped, so the expected list has no
        // "setMaxSpeed 600".
        d.doSetSpeedRestriction(600);
    });
    // The first three entries are the first registration. The second one withdraws both callbacks
    // before it asks again, and that "create 0" is the refused one: no callbacks follow it. There
    // is no release either, which is why the manager still holds the old control.
    EXPECT_EQ(usc->take(), (DriveCalls{"create 0", "registerStartedCB", "registerStoppedCB", "unregisterStartedCB",
                                       "unregisterStoppedCB", "create 0"}));
    ASSERT_NE(usc->control, nullptr);
    // The held control must have no callbacks left, or it could report to a strategy that no
    // longer knows it.
    EXPECT_EQ(usc->control->started, nullptr);
    EXPECT_EQ(usc->control->stopped, nullptr);
    EXPECT_NE(traces.text().find("a control is registered already"), std::string::npos);
    drive.reset();
    EXPECT_EQ(usc->control, nullptr);
    // The deletion withdraws both callbacks again, although they are already null, and then
    // releases. Withdrawing twice must therefore be harmless.
    EXPECT_EQ(usc->take(), (DriveCalls{"unregisterStartedCB", "unregisterStoppedCB", "release"}));
}

} // namespace
