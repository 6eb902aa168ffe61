// The sewing controller core: what it builds and starts, its snapshot requests, its batched
// publishing and its end, on a framework thread with the scripted processor.
#include "sewing_controller/SWC/core/CSewingController.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartFailed.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartOk.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"
#include "sewing_controller/SWC/modes/CSwcMainDriveComposition.h"
#include "sewing_controller/SWC/modes/CSwcModeRegularSewing.h"
#include "sewing_controller/SWC/core/CSwcMsgBusClient.h"
#include "sewing_controller/SWC/core/CSwcStitchSnapShot.h"
#include "sewing_controller/SWC/tests/SwcCoreTestSupport.h"

#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using swctest::SwcCoreTest;
using CoreLines = std::vector<std::string>;

class SewingControllerCore : public SwcCoreTest {};

TEST_F(SewingControllerCore, BuildsItsPartsRegistersWithTheProcessorAndStartsWithTheCompositionIdle)
{
    ASSERT_TRUE(build());
    on([&] {
        EXPECT_NE(dynamic_cast<SWC::CSwcMainDriveComposition*>(controller->getItsCSwcMainDrive()), nullptr);
        EXPECT_FALSE(controller->isMachineRunning());
        EXPECT_TRUE(controller->isImmediatelyBeforeStartRegistered());
        EXPECT_EQ(SWC::CSwcLMSUpdater::getInstance() != nullptr, true);
        EXPECT_EQ(controller->getItsCStitchManager(), stitchManager.get());
        EXPECT_TRUE(controller->getItsCSwcMsgBusClient()->isBehaviorStarted());
        // The start wires the bus client with the operation set, the stitch manager and itself.
        EXPECT_EQ(controller->getItsCSwcMsgBusClient()->getItsCStitchManager(), stitchManager.get());
        EXPECT_EQ(controller->getItsCSwcMsgBusClient()->getItsISewingController(), controller.get());
        EXPECT_TRUE(SWC::CSewingController::isVirtualFunctionActive(SWC::CSewingController::eVFFunctionChainSecuring));
    });
    // The distributor's start hands the processor an empty tie-up strategy.
    EXPECT_EQ(processor->takeCalls(), (CoreLines{"registerUserCB", "notifyCommand"}));
    const std::string text = traces.text();
    EXPECT_NE(text.find(" * Strategy \"SewingWorkerDualLayerCoords\"  loaded by SWC::CSwcConfiguration"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" * Strategy \"MainDriveComposition\"          loaded by PreInitialization"),
              std::string::npos);

    // The end unregisters the callback and clears the process-wide updater.
    controller.reset();
    EXPECT_EQ(processor->takeCalls(), CoreLines{"unregisterUserCB"});
    EXPECT_EQ(SWC::CSwcLMSUpdater::getInstance(), nullptr);
}

TEST_F(SewingControllerCore, AFailedStatechartMakesTheStartFailYetTheLaterOnesStartAndTheWiringIsDone)
{
    ASSERT_TRUE(build(false));
    bool started = true;
    on([&] {
        // A terminated starter refuses its start.
        controller->getItsCSwcCombinationStarter()->setReachedTerminate();
        started = controller->startBehavior();
        EXPECT_TRUE(controller->getItsCSwcMsgBusClient()->isBehaviorStarted());
        EXPECT_EQ(controller->getItsCSwcMsgBusClient()->getItsISewingController(), controller.get());
        EXPECT_TRUE(SWC::CSewingController::isVirtualFunctionActive(SWC::CSewingController::eVFFunctionChainSecuring));
        // The observers are set: a mode preparation registers them.
        EXPECT_TRUE(controller->prepareSewingMode());
    });
    EXPECT_FALSE(started);
    const CoreLines calls = processor->takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "registerControlInputObserver"), calls.end());
}

TEST_F(SewingControllerCore, ConfigurationValuesComeOutInTheirUnitsAndTheReadAndsItsSteps)
{
    ASSERT_TRUE(build());
    configure({{"DragAndDropRegularSize", "1.2345"}, {"ElongationProcessDelayTimeInMs", "250"}});
    on([&] {
        std::int32_t size = -1;
        EXPECT_TRUE(controller->getDragAndDropRegularSize(size));
        EXPECT_EQ(size, 1234) << "truncated, not rounded";
        std::int32_t delay = -1;
        EXPECT_TRUE(controller->getElongationProcessDelayTime(delay));
        EXPECT_EQ(delay, 250);
        // No persistence in this process: the read fails, yet every step runs and the queue takes
        // the configured period.
        EXPECT_FALSE(controller->readConfiguration());
        EXPECT_EQ(controller->getItsCSwcMsgParameterChangedQueue()->getTimeOut(), 333);
    });
}

TEST_F(SewingControllerCore, SnapshotRequestsFollowTheCompleteFlagTheInhibitedStartAndThePattern)
{
    ASSERT_TRUE(build());
    struct Case {
        bool complete;
        std::int32_t pattern;
        bool all;
        bool inhibited;
        bool recorded;
        bool wantComplete;
        std::int32_t wantPattern;
    };
    const Case cases[] = {
        {false, -1, false, false, false, false, 0}, {false, -1, true, false, true, false, -1},
        {false, 3, false, false, true, false, 3},   {true, 3, false, false, true, true, -1},
        {false, 3, false, true, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.complete) + " " + std::to_string(c.pattern) + " " + std::to_string(c.all) +
                     " inhibited " + std::to_string(c.inhibited));
        on([&] {
            processor->startInhibited = c.inhibited;
            SWC::CSwcStitchSnapShot& snapshot = *controller->getItsCSwcStitchSnapShot();
            // The stretch-factor report carries out what is pending (the configuration wants no
            // snapshot, so nothing is sent): the next request starts from no pending release.
            controller->applyStretchFactor(-1, 1.0f);
            ASSERT_FALSE(snapshot.isReleasePending());
            controller->requestPatternSnapShot(c.complete, c.pattern, c.all);
            ASSERT_EQ(snapshot.isReleasePending(), c.recorded);
            // A complete snapshot is the one of pattern -1.
            if (c.recorded) {
                EXPECT_EQ(snapshot.getRequestedPatternIndex(), c.wantComplete ? -1 : c.wantPattern);
            }
        });
    }
    // Not wanted: nothing is recorded at all.
    on([&] {
        processor->startInhibited = false;
        controller->setSnapShotWanted(false);
        SWC::CSwcStitchSnapShot& snapshot = *controller->getItsCSwcStitchSnapShot();
        controller->applyStretchFactor(-1, 1.0f);
        controller->requestSnapShot(false, 2, false, false);
        EXPECT_FALSE(snapshot.isReleasePending());
    });
}

TEST_F(SewingControllerCore, PublishingQueuesWhileTheBusIsNotSubscribedAndSendsTheBatchAtTheTick)
{
    ASSERT_TRUE(build());
    on([&] {
        EXPECT_FALSE(controller->isMsgBusSubscribed());
        controller->publishParameterChanged(swctest::coreParameter(577, new PARI::CVariant(true)));
        controller->publishParameterChanged(swctest::coreParameter(14, new PARI::CVariant(3.5f)));
        controller->publishParameterChanged(swctest::coreParameter(577, new PARI::CVariant(false)));
    });
    EXPECT_NE(traces.text().find(" MsgBus not subscribed ---> Messages will be queued "), std::string::npos);
    EXPECT_EQ(wire.takeAll(), CoreLines{}) << "nothing before the tick";
    EXPECT_EQ(wireAfterTick(), (CoreLines{"14=3.5", "577=false"}));

    // Tie-up stitches (true, in the id's whole-number type) and an immediate publication go out
    // at once.
    on([&] {
        controller->publishTieUpStitches();
        controller->publishParameterImmediately(swctest::coreParameter(14, new PARI::CVariant(2.0f)));
    });
    EXPECT_EQ(wire.takeAll(), (CoreLines{"381=1", "14=2"}));
    EXPECT_NE(traces.text().find("Parameters published with   1   elements"), std::string::npos);
}

TEST_F(SewingControllerCore, TheBusIsAllowedBySubscribingAndRefusedByUnsubscribing)
{
    ASSERT_TRUE(build());
    on([&] { controller->setMsgBusAllowed(true); });
    on([&] { EXPECT_TRUE(controller->isMsgBusSubscribed()); });
    on([&] { controller->setMsgBusAllowed(false); });
    on([&] { EXPECT_FALSE(controller->isMsgBusSubscribed()); });
    const std::string text = traces.text();
    for (const char* line : {" methode  CSewingController::setMsgBusAllowed( true )  start",
                             " methode  CSewingController::setMsgBusAllowed( true )  end",
                             " methode  CSewingController::setMsgBusAllowed( false )  end"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST_F(SewingControllerCore, EnteringAbsoluteCoordinatesWhileRunningReleasesTheSnapshotThroughTheBusClient)
{
    ASSERT_TRUE(build());
    const auto releasePending = [&] {
        bool pending = false;
        on([&] { pending = controller->getItsCSwcStitchSnapShot()->isReleasePending(); });
        return pending;
    };
    struct Case {
        const char* name;
        bool hot;
        bool singlePattern;
        bool released;
    };
    const Case cases[] = {
        {"hot notification, single pattern", true, true, true},
        {"hot notification, combination mode", true, false, false},
        {"no hot notification", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure({{"HotSnapShotNotificationEnabled", c.hot ? "1" : "0"}});
        on([&] {
            controller->setMsgBusAllowed(true);
            if (c.singlePattern) {
                controller->enterSinglePatternMode();
            } else {
                controller->exitSinglePatternMode();
            }
        });
        machineStarted();
        on([&] {
            controller->applyStretchFactor(-1, 1.0f);
            controller->requestPatternSnapShot(false, -1, true);
        });
        // While the shaft runs the bus client's timer releases nothing...
        tick(40);
        drain();
        EXPECT_TRUE(releasePending());
        // ...but the clock generator's report of absolute coordinates may, through the core.
        on([&] { controller->notifyEnterAbsoluteCoordsActive(); });
        EXPECT_EQ(releasePending(), !c.released);
        machineStopped();
        on([&] { controller->setMsgBusAllowed(false); });
    }
}

TEST_F(SewingControllerCore, TheTerminationsStopOfTheModeClosesTheBusBeforeTheControllerGoes)
{
    ASSERT_TRUE(build());
    on([&] { controller->setMsgBusAllowed(true); });
    // The mode changer stops the current mode with the run mode after the last one when the
    // sewing controller terminates; the controller's parts go afterwards.
    on([&] {
        SWC::CSwcModeRegularSewing mode(stitchManager.get(), controller.get());
        mode.doStopMode(8);
        EXPECT_FALSE(controller->isMsgBusSubscribed());
    });
    EXPECT_NE(traces.text().find(" methode  CSewingController::setMsgBusAllowed( false )  end"), std::string::npos);
    controller.reset();
}

// The drive's side of the start permission: "ok" or "failed" for each answer it gets.
class CoreDriveSide : public UMSI::CMsgUMSImmediatelyBeforeStartOk::CMsgUMSImmediatelyBeforeStartOkReceiver,
                      public UMSI::CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedReceiver {
public:
    explicit CoreDriveSide(swctest::Wire* wire) : m_wire(wire) {}
    void onMsgUMSImmediatelyBeforeStartOk(UMSI::CMsgUMSImmediatelyBeforeStartOk*) override { m_wire->add("ok"); }
    void onMsgUMSImmediatelyBeforeStartFailed(UMSI::CMsgUMSImmediatelyBeforeStartFailed*) override
    {
        m_wire->add("failed");
    }

private:
    swctest::Wire* m_wire;
};

TEST_F(SewingControllerCore, TheDrivesRequestBeforeAStartIsConfirmedThroughTheStitchManager)
{
    ASSERT_TRUE(build());
    FwThread* driveThread = makeThread("UMS", msgitest::kNormal);
    auto drive = makeOn<CoreDriveSide>(driveThread, &wire);
    auto request = makeOn<UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender>(driveThread);
    const auto ask = [&] {
        ASSERT_TRUE(runOn(driveThread, [&] { request->send(); }));
        drain();
        ASSERT_TRUE(runOn(driveThread, [] {}));
    };
    processor->selectedPosition = {0, -1, -1};
    on([&] { stitchManager->enterEditing(); });
    wire.takeAll();
    processor->takeCalls();

    ask();
    // The controller decided: the bus client's notifications suspended and resumed around the stitch manager's start from
    // editing, which told the processor that the machine runs, and the drive got its yes.
    EXPECT_EQ(wire.takeAll(), CoreLines{"ok"});
    on([&] {
        EXPECT_STREQ(stitchManager->getStateName(), "sewing");
        EXPECT_TRUE(controller->getItsCSwcMsgBusClient()->areNotificationsEnabled());
    });
    const CoreLines calls = processor->takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setMachineRunning 1"), calls.end());

    // Unregistered, the controller is not asked: the drive's request passes without it.
    on([&] {
        controller->unregisterImmediatelyBeforeStart();
        EXPECT_FALSE(controller->isImmediatelyBeforeStartRegistered());
    });
    ask();
    EXPECT_EQ(wire.takeAll(), CoreLines{"ok"});
    EXPECT_EQ(processor->takeCalls(), CoreLines{});
    drive.reset();
    request.reset();
}

using SewingControllerCoreDeathTest = SewingControllerCore;

TEST_F(SewingControllerCoreDeathTest, OverridingSecuringStitchesBeforeTheThreadCutterHasNoHandler)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(build());
    EXPECT_EXIT(runOn(thread, [&] { controller->overrideSecuringStitchesForImmediatelyBeforeThreadCutter(); }),
                ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "");
}

} // namespace
