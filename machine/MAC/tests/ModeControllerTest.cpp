// The mode controller's statechart: the first mode, forward and backward changes, the refusals of
// each state, locks, the main drive's answer, the stitch-regulator foot and the termination. The
// system manager's side is recorded; a listener thread records the mode messages and plays the
// main drive.
#include "machine/MAC/tests/MacTestSupport.h"

#include "drives/UMSI/CMsgUMSDisableStartResult.h"
#include "framework/SYMI/RunModes.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "framework/testsupport/TraceCapture.h"
#include "machine/MAC/MacTrace.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "machine/MACI/CMsgMACUnlockAndChangeToPreviousSystemMode.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class ModeControllerTest : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        controllerThread = makeThread();
        listenerThread = makeThread();
    }
    void TearDown() override
    {
        runOn(controllerThread, [this] { controller.reset(); });
        runOn(listenerThread, [this] { listener.reset(); });
        cmditest::Framework::TearDown();
        holders.clear();
    }

    // The controller on its thread, started, and the listener (with or without a drive).
    void start(bool withDrive = true)
    {
        ASSERT_TRUE(runOn(listenerThread, [&] { listener = std::make_unique<mactest::ModeListener>(withDrive); }));
        ASSERT_TRUE(runOn(controllerThread, [&] {
            controller = std::make_unique<mactest::RecordingModeController>(controllerThread);
            controller->initialize(SYMI::CConfirmationTokenPtr());
        }));
    }

    // Lets the chains between the controller and the listener run out.
    void settle()
    {
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(drain(controllerThread, 2));
            ASSERT_TRUE(drain(listenerThread, 2));
        }
    }

    void onController(const std::function<void(mactest::RecordingModeController&)>& action)
    {
        ASSERT_TRUE(runOn(controllerThread, [&] { action(*controller); }));
        settle();
    }

    // The system manager has done the change the controller asked for (once it has been asked:
    // the main drive's answer may still be on its way).
    void systemManagerDone()
    {
        kvdtest::waitUntil([&] {
            const std::string now = state();
            return now == "ChangingMode" || now == "chageToUICalibration";
        });
        onController([](auto& c) { c.onSystemManagerDone(); });
    }

    // Starts in the mode and changes forward through the others, each change completed.
    void bootInto(std::int32_t runMode, std::int32_t subMode)
    {
        start();
        const std::string mode = std::to_string(runMode) + "/" + std::to_string(subMode);
        onController([&](auto& c) { c.requestInitialRunMode(runMode, subMode); });
        expectCalls({"register", "change " + mode});
        systemManagerDone();
        expectEvents({"changed " + mode});
    }
    void changeTo(std::int32_t runMode, std::int32_t subMode)
    {
        const std::string mode = std::to_string(runMode) + "/" + std::to_string(subMode);
        onController([&](auto& c) { c.requestRunMode(runMode, subMode); });
        expectCalls({"change " + mode});
        systemManagerDone();
        expectEvents({"block", "changed " + mode, "release"});
    }

    // A value of the controller, read on its thread.
    template <class Read>
    auto read(Read readValue)
    {
        decltype(readValue(*controller)) value{};
        EXPECT_TRUE(runOn(controllerThread, [&] { value = readValue(*controller); }));
        return value;
    }
    bool stackEmpty()
    {
        return read([](auto& c) { return c.getPreviousModes().isEmpty(); });
    }
    MAC::Mode currentMode()
    {
        return read([](auto& c) { return c.getCurrentMode(); });
    }

    // The controller's state, read on its thread.
    std::string state()
    {
        std::string name;
        EXPECT_TRUE(runOn(controllerThread, [&] { name = controller->getStateName(); }));
        return name;
    }

    // The answers between the threads take a while: each expectation waits until its count has
    // arrived (or the bound is over), then lets the threads settle and compares all that came.
    void expectEvents(const Calls& want)
    {
        Calls got;
        kvdtest::waitUntil([&] {
            for (const std::string& event : listener->take()) got.push_back(event);
            return got.size() >= want.size();
        });
        settle();
        for (const std::string& event : listener->take()) got.push_back(event);
        EXPECT_EQ(got, want);
    }
    void expectCalls(const Calls& want)
    {
        Calls got;
        kvdtest::waitUntil([&] {
            for (const std::string& call : controller->takeCalls()) got.push_back(call);
            return got.size() >= want.size();
        });
        settle();
        for (const std::string& call : controller->takeCalls()) got.push_back(call);
        EXPECT_EQ(got, want);
    }
    void expectState(const std::string& want)
    {
        kvdtest::waitUntil([&] { return state() == want; });
        EXPECT_EQ(state(), want);
    }

    FwThread* controllerThread = nullptr;
    FwThread* listenerThread = nullptr;
    // Holds the listener busy, so that the main drive's answer waits.
    fwtest::ThreadRunners holders;
    std::unique_ptr<mactest::RecordingModeController> controller;
    std::unique_ptr<mactest::ModeListener> listener;
};

TEST_F(ModeControllerTest, TheFirstModeGoesThroughTheSystemManagerAndIsAnnounced)
{
    start();
    expectCalls(Calls({"register"}));
    expectState("wait");

    // Requests before the first mode are refused.
    onController([](auto& c) {
        c.enterServiceMode(1);
        c.enterPreviousMode();
        c.enterPreviousRunMode();
    });
    expectEvents(Calls({"notSet 2/1", "notSet 8/156", "notSet 8/156"}));

    onController([](auto& c) { c.requestInitialRunMode(0, 0); });
    expectState("ChangingMode");
    expectCalls(Calls({"change 0/0"}));
    systemManagerDone();
    expectState("InMode");
    expectEvents(Calls({"changed 0/0"}));
    EXPECT_TRUE(stackEmpty()) << "the first mode leaves nothing to go back to";
}

TEST_F(ModeControllerTest, TheCalibrationModeChosenAtStartIsEnteredButNotAnnounced)
{
    start();
    onController([](auto& c) { c.requestInitialRunMode(SYMI::eUICalibration, 0); });
    expectState("chageToUICalibration");
    expectCalls(Calls({"register", "change 5/0"}));
    systemManagerDone();
    expectState("UICalibrationActive");
    expectEvents(Calls{});

    // The mode chosen once the calibration has ended.
    onController([](auto& c) { c.requestInitialRunMode(0, 0); });
    expectCalls(Calls({"change 0/0"}));
    systemManagerDone();
    expectState("InMode");
    expectEvents(Calls({"changed 0/0"}));
}

TEST_F(ModeControllerTest, AForwardChangeBlocksTheDriveFirstAndStacksTheModeLeft)
{
    bootInto(0, 0);
    onController([](auto& c) { c.enterServiceMode(1); });
    expectCalls(Calls({"change 2/1"}));
    expectState("ChangingMode");
    systemManagerDone();
    expectEvents(Calls({"block", "changed 2/1", "release"}));

    // The same mode again changes nothing and is announced again.
    onController([](auto& c) { c.enterServiceMode(1); });
    expectCalls(Calls{});
    expectEvents(Calls({"changed 2/1"}));

    // Back to the stacked mode.
    onController([](auto& c) { c.enterPreviousMode(); });
    systemManagerDone();
    expectCalls(Calls({"change 0/0"}));
    expectEvents(Calls({"block", "changed 0/0", "release"}));
    EXPECT_TRUE(stackEmpty());
}

TEST_F(ModeControllerTest, AStartBlockAnswerOtherThanZeroOrOneIsRefusedAndTheModeStays)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    bootInto(0, 0);
    for (const std::int32_t state : {2, -1, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(state);
        onController([state](auto& c) {
            UMSI::CMsgUMSDisableStartResult answer(state, 0);
            c.onMsgUMSDisableStartResult(&answer);
        });
        expectState("InMode");
        EXPECT_EQ(currentMode(), (MAC::Mode{0, 0}));
        EXPECT_TRUE(kvdtest::waitUntil([&] {
            return capture.text().find("CMsgUMSDisableStartResult: State " + std::to_string(state)) !=
                   std::string::npos;
        })) << capture.text();
    }
    expectEvents(Calls{});
}

TEST_F(ModeControllerTest, WithoutADriveAChangeGoesOnWithoutWaiting)
{
    start(false);
    onController([](auto& c) { c.requestInitialRunMode(0, 0); });
    systemManagerDone();
    onController([](auto& c) { c.enterEmbroideryMode(); });
    expectState("ChangingMode");
    expectCalls(Calls({"register", "change 0/0", "change 1/0"}));
}

TEST_F(ModeControllerTest, ARunningMotorRefusesTheChangeAndTheModeStays)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    struct Case {
        const char* name;
        bool backward;
        std::vector<std::string> events;
    };
    // Backward: the stacked mode is pushed back and named in the refusal. Forward: the old mode
    // stays and is left on top of the stack.
    const Case cases[] = {
        {"backward", true, {"block", "notSet 0/0", "release"}},
        {"forward", false, {"block", "notSet 1/0", "release"}},
    };
    bootInto(0, 0);
    changeTo(2, 1);
    listener->driveState = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.backward) {
            onController([](auto& m) { m.enterPreviousMode(); });
        } else {
            onController([](auto& m) { m.enterEmbroideryMode(); });
        }
        expectEvents(c.events);
        expectState("InMode");
        EXPECT_EQ(currentMode(), (MAC::Mode{2, 1}));
        EXPECT_EQ(controller->takeCalls(), Calls{}) << "the system manager is not asked";
    }
    ASSERT_TRUE(runOn(controllerThread, [&] {
        auto stack = controller->getPreviousModes();
        EXPECT_EQ(stack.pop(), (MAC::Mode{2, 1}));
        EXPECT_EQ(stack.pop(), (MAC::Mode{0, 0}));
        EXPECT_TRUE(stack.isEmpty());
    }));
    EXPECT_TRUE(kvdtest::waitUntil(
        [&] { return capture.text().find("Can't switch mode (main motor is running)") != std::string::npos; }));
}

TEST_F(ModeControllerTest, RequestsDuringAChangeAreRefusedAndTheChangeGoesOn)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    bootInto(0, 0);
    changeTo(2, 1);
    // In ChangingMode (the drive has not answered) and in ChangingMode.
    listener->driveState = 0;
    onController([](auto& c) { c.enterSetupMode(3); });
    expectState("ChangingMode");
    onController([](auto& c) {
        c.enterEmbroideryMode();
        c.enterPreviousMode();
        c.enterPreviousRunMode();
    });
    expectEvents(Calls({"block", "notSet 1/0", "notSet 8/156", "notSet 8/156"}));
    systemManagerDone();
    expectEvents(Calls({"changed 3/3", "release"}));

    // OkForModeChange: the events queued behind the drive's answer are taken before it.
    holders.runWhileHeld(listenerThread, [&] {
        ASSERT_TRUE(runOn(controllerThread, [&] {
            controller->enterServiceMode(1);
            controller->enterEmbroideryMode();
            controller->enterPreviousMode();
        }));
        ASSERT_TRUE(flush(controllerThread));
        expectState("OkForModeChange");
    });
    settle();
    expectEvents(Calls({"block", "notSet 1/0", "notSet 8/156"}));
    systemManagerDone();
    EXPECT_EQ(currentMode(), (MAC::Mode{2, 1}));
    for (const char* warning : {"Mode Change to Embroidery is not possible while a mode-change is in progress",
                                "Mode Change to previous mode is not possible while a mode-change is in progress",
                                "Change Mode to previous Mode is not possible while a mode-change is in progress",
                                "Change Mode to previous RunMode is not possible while a mode-change is in progress"}) {
        EXPECT_TRUE(kvdtest::waitUntil([&] { return capture.text().find(warning) != std::string::npos; }))
            << warning << "\n"
            << capture.text();
    }
}

TEST_F(ModeControllerTest, LocksRefuseChangesAndAnUnlockWithoutALockIsIgnored)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    bootInto(0, 0);
    changeTo(2, 1);
    MACI::CMsgMACLockSystemMode::CMsgMACLockSystemModeSender lock;
    MACI::CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeSender unlockAndBack;
    MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender change;

    // Two locks, one unlock-and-back: one lock stays and the way back is refused.
    ASSERT_TRUE(runOn(listenerThread, [&] {
        lock.send(true);
        lock.send(true);
        unlockAndBack.send();
        change.send(1, 0);
    }));
    settle();
    EXPECT_EQ(read([](auto& c) { return c.getLockCount(); }), 1);
    expectEvents(Calls({"notSet 8/156", "notSet 1/0"}));
    onController([](auto& c) { c.enterPreviousRunMode(); });
    expectEvents(Calls({"notSet 8/156"}));

    // The last lock goes; an unlock more is ignored with a Warning, and unlock-and-back is refused.
    ASSERT_TRUE(runOn(listenerThread, [&] {
        lock.send(false);
        lock.send(false);
        unlockAndBack.send();
    }));
    settle();
    EXPECT_EQ(read([](auto& c) { return c.getLockCount(); }), 0);
    expectEvents(Calls({"notSet 8/156"}));
    EXPECT_EQ(currentMode(), (MAC::Mode{2, 1}));
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return capture.text().find("Unlocking the run mode is ignored - no lock is pending") != std::string::npos;
    }));

    // Unlocked, the message changes the mode.
    ASSERT_TRUE(runOn(listenerThread, [&] { change.send(1, 0); }));
    settle();
    expectCalls(Calls({"change 1/0"}));
}

TEST_F(ModeControllerTest, AModeOutsideTheTablesIsRefusedAndTheModeStays)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    bootInto(0, 0);
    changeTo(2, 1);
    MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender change;
    struct Case {
        std::int32_t runMode;
        std::int32_t subMode;
        const char* error;
    };
    // LAST_RUNMODE (8) and LAST_SUBMODE (156) only end the tables.
    const Case cases[] = {
        {-1, 0, "CMsgMACChangeSystemMode: RunMode -1 names no mode; the mode stays 'Service::Idle'"},
        {8, 0, "CMsgMACChangeSystemMode: RunMode 8 names no mode"},
        {INT32_MIN, 0, "CMsgMACChangeSystemMode: RunMode -2147483648 names no mode"},
        {268435456, 1, "CMsgMACChangeSystemMode: RunMode 268435456 names no mode"},
        {0, 156, "CMsgMACChangeSystemMode: SubMode 156 names no mode"},
        {2, -1, "CMsgMACChangeSystemMode: SubMode -1 names no mode"},
        {1, INT32_MAX, "CMsgMACChangeSystemMode: SubMode 2147483647 names no mode"},
    };
    Calls refusals;
    for (const Case& c : cases) {
        ASSERT_TRUE(runOn(listenerThread, [&] { change.send(c.runMode, c.subMode); }));
        refusals.push_back("notSet " + std::to_string(c.runMode) + "/" + std::to_string(c.subMode));
    }
    onController([](auto& c) {
        c.enterServiceMode(-5);
        c.enterStitchRegulatorMode(1000);
    });
    refusals.insert(refusals.end(), {"notSet 2/-5", "notSet 6/1000"});
    expectEvents(refusals);
    expectCalls(Calls{});
    expectState("InMode");
    EXPECT_EQ(currentMode(), (MAC::Mode{2, 1}));
    EXPECT_EQ(read([](auto& c) { return c.getPreviousModes().size(); }), 1U) << "nothing stacked";
    for (const Case& c : cases) {
        EXPECT_NE(capture.text().find(c.error), std::string::npos) << c.error << "\n" << capture.text();
    }
    EXPECT_NE(capture.text().find("enterServiceMode: SubMode -5 names no mode"), std::string::npos);
    EXPECT_NE(capture.text().find("enterStitchRegulatorMode: SubMode 1000 names no mode"), std::string::npos);

    // The last sub-mode of the table and the last run mode are taken.
    changeTo(7, 155);
}

TEST_F(ModeControllerTest, AnEmptyStackRefusesThePreviousModeAndDropsThePreviousRunMode)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    bootInto(0, 0);
    onController([](auto& c) {
        c.enterPreviousMode();
        c.enterPreviousRunMode();
    });
    expectEvents(Calls({"notSet 8/156"}));
    expectCalls(Calls{});
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return capture.text().find("Can't switch to previous mode (we are still in the first mode yet)") !=
               std::string::npos;
    }));
}

TEST_F(ModeControllerTest, ThePreviousRunModeSkipsTheModesOfTheRunModeInForce)
{
    bootInto(0, 0);
    changeTo(2, 1);
    changeTo(2, 14);
    changeTo(2, 15);
    onController([](auto& c) { c.enterPreviousRunMode(); });
    expectCalls(Calls({"change 0/0"}));
    systemManagerDone();
    expectEvents({"block", "changed 0/0", "release"});
    EXPECT_TRUE(stackEmpty()) << "the skipped service modes are lost";

    // When the stack runs out, the last popped mode is taken even in the same run mode.
    changeTo(0, 88);
    onController([](auto& c) { c.enterPreviousRunMode(); });
    expectCalls(Calls({"change 0/0"}));
}

TEST_F(ModeControllerTest, TheStitchRegulatorFootSwitchesIntoAndOutOfItsMode)
{
    struct Case {
        std::int32_t runMode;
        bool attached;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {SYMI::eSewing, true, {"change 6/6"}},
        {SYMI::eEmbroidery, true, {"change 6/6"}},
        {SYMI::eService, true, {}},
        {SYMI::eStitchRegulator, false, {"change 0/0"}},
        {SYMI::eSewing, false, {}},
    };
    start();
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameters;
    auto sendFoot = [&](bool attached) {
        ASSERT_TRUE(runOn(listenerThread, [&] {
            parameters.send(PARI::ParameterPtr(new PARI::CParameter(MAC::CModeController::kFootInstalledId,
                                                                    PARI::VariantPtr(new PARI::CVariant(attached)))));
        }));
        settle();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runMode) + (c.attached ? " attached" : " removed"));
        // A fresh controller in the run mode, with a foot that asks for nothing there.
        ASSERT_TRUE(runOn(controllerThread, [&] { controller.reset(); }));
        sendFoot(c.runMode == SYMI::eStitchRegulator);
        ASSERT_TRUE(runOn(controllerThread, [&] {
            controller = std::make_unique<mactest::RecordingModeController>(controllerThread);
            controller->initialize(SYMI::CConfirmationTokenPtr());
        }));
        onController([&](auto& m) { m.requestInitialRunMode(c.runMode, 0); });
        expectCalls({"register", "change " + std::to_string(c.runMode) + "/0"});
        systemManagerDone();
        expectState("InMode");

        sendFoot(c.attached);
        expectCalls(c.calls);
    }
}

TEST_F(ModeControllerTest, TerminationWaitsForTheDriveAndIsDroppedDuringAChange)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    bootInto(0, 0);
    // During a change the request is discarded.
    onController([](auto& c) { c.enterServiceMode(1); });
    onController([](auto& c) { c.terminateSystem(); });
    systemManagerDone();
    expectCalls(Calls({"change 2/1"}));
    expectState("InMode");
    // The change's last answer (the drive's release) may still be on its way: take them all
    // here, so that none is counted below.
    expectEvents(Calls({"block", "changed 2/1", "release"}));

    // A running motor keeps the machine in its mode.
    listener->driveState = 1;
    onController([](auto& c) { c.terminateSystem(); });
    expectState("InMode");
    EXPECT_TRUE(kvdtest::waitUntil(
        [&] { return capture.text().find("Can't terminate (main motor is running)") != std::string::npos; }));

    // The refused end blocked the drive's start and released it again; the release may still be
    // on its way.
    expectEvents(Calls({"block", "release"}));
    listener->driveState = 0;
    onController([](auto& c) { c.terminateSystem(); });
    expectState("Terminate");
    expectCalls(Calls({"terminate"}));
    expectEvents(Calls({"block", "release"}));
    onController([](auto& c) { c.enterEmbroideryMode(); });
    EXPECT_EQ(listener->take(), Calls{}) << "requests after the end are discarded";
}

} // namespace
