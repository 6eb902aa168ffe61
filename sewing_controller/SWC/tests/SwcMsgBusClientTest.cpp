// The sewing controller's bus client on the controller's thread with a message bus of the test's
// own, the real stitch manager, the scripted processor and a recording core, on the manual tick:
// the eight sewing requests and their refusal while the machine runs, the bus closed by
// disallowMsgBus, the snapshot releases of the two timers, the hot notification, the folded
// recalculation requests and the reset to factory settings.
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/core/CSwcMsgBusClient.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSBI/CMsgSewLoadAndInsertCombination.h"
#include "messaging/MSBI/CMsgSewLoadCombinationAndReplacePattern.h"
#include "messaging/MSBI/CMsgSewLoadNewCombination.h"
#include "messaging/MSBI/CMsgSewRemovePatternFromCombination.h"
#include "messaging/MSBI/CMsgSewResetStitchSettings.h"
#include "messaging/MSBI/CMsgSewRewindToStart.h"
#include "messaging/MSBI/CMsgSewSaveCombination.h"
#include "messaging/MSBI/CMsgSewSaveStitchSettings.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

using SewingBus = msbtest::TestMsgBus;

// Logs the reset to factory settings too.
class FactoryLoggingProcessor : public swctest::ScriptedSewingProcessor {
public:
    void restoreSettings(std::int32_t kind) override { calls.push_back("restoreSettings " + std::to_string(kind)); }
};

class SwcMsgBusClient : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        msgitest::ManualTickFramework::SetUp();
        SWC::g_trace.setLevel(TCSI::kTraceWarning);
        core.processor = &processor;
        SWC::CSWCHelper::setUniversalSewingProcessor(&processor);
        SYM::CSystemMGR::createInstance();
        manager->registerThreadOwner(&bus);
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
        // The system manager takes the registration on the main thread: let it, before anything
        // can end.
        ASSERT_TRUE(runOn(FwDefaultThread::instance(false), [] {}));
        thread = timerThread;
        stitchManager = makeOn<SWC::CStitchManager>(thread, thread);
        client = makeOn<SWC::CSwcMsgBusClient>(thread, &core, thread);
        bool started = false;
        on([&] {
            stitchManager->setItsISewingController(&core);
            stitchManager->startBehavior();
            client->setItsCStitchManager(stitchManager.get());
            started = client->startBehavior();
        });
        ASSERT_TRUE(started);
        release();
        takeCore();
        processor.takeCalls();
    }
    void TearDown() override
    {
        if (client) {
            on([&] {
                if (client->isSubscribed()) {
                    client->disallowMsgBus();
                }
            });
        }
        client.reset();
        stitchManager.reset();
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
        manager->unregisterThreadOwner(&bus);
        SWC::CSWCHelper::setUniversalSewingProcessor(nullptr);
        SWC::g_trace.resetLevel();
        msgitest::ManualTickFramework::TearDown();
    }

    // Runs the function on the controller's thread, then lets the thread handle what it queued.
    void on(const std::function<void()>& function)
    {
        ASSERT_TRUE(runOn(thread, function));
        drain();
    }
    void allow(bool hot = false)
    {
        on([&] { client->allowMsgBus(333, 100, hot); });
    }
    // Sends the message on the bus (the test holds no reference) and lets the client handle it.
    void send(MSBI::IMsg* message)
    {
        bus.sendMsg(message);
        drain();
    }
    Lines takeCore()
    {
        Lines lines;
        on([&] { lines = core.takeActions(); });
        return lines;
    }
    // The core's actions of the request handlers themselves (the stitch manager adds its own).
    Lines takeRequestActions()
    {
        static const std::set<std::string> own = {"disableStart",
                                                  "enableStart",
                                                  "stopParameterChangedQueue",
                                                  "restartParameterChangedQueue",
                                                  "setCombinationChanged 1",
                                                  "setPresserFootPositionFlag 1",
                                                  "refreshStitchSnapShot",
                                                  "updateCurrentStitch -1 0"};
        Lines lines;
        for (const std::string& line : takeCore()) {
            if (own.count(line) != 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    // The processor's calls that the stitch manager's request operations make.
    Lines takeProcessorRequests()
    {
        static const std::set<std::string> requests = {"loadStitchData",
                                                       "loadAndInsertPattern",
                                                       "loadCombinationAndReplacePattern",
                                                       "removePatternFromCombination",
                                                       "rewindToStart",
                                                       "commitStitchSettings",
                                                       "saveSettings",
                                                       "clearParameterLayer",
                                                       "restoreSettings"};
        Lines lines;
        on([&] {
            for (const std::string& line : processor.takeCalls()) {
                if (requests.count(line.substr(0, line.find(' '))) != 0) {
                    lines.push_back(line);
                }
            }
        });
        return lines;
    }
    // The snapshot releases of the timers over the ticks.
    int releasesOver(std::uint32_t ticks)
    {
        for (std::uint32_t i = 0; i < ticks; ++i) {
            tick();
        }
        const Lines lines = takeCore();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "applyStretchFactor -1 1"));
    }
    static USPI::CatalogReaderPtr reader() { return USPI::CatalogReaderPtr(); }

    SewingBus bus;
    FactoryLoggingProcessor processor;
    swctest::RecordingSewingController core;
    FwThread* thread = nullptr;
    msgitest::OnThreadPtr<SWC::CStitchManager> stitchManager;
    msgitest::OnThreadPtr<SWC::CSwcMsgBusClient> client;
};

TEST_F(SwcMsgBusClient, RequestsThatChangeTheCombinationRunWithNotificationsSuspendedAndTheStartDisabled)
{
    allow();
    EXPECT_EQ(bus.subscribers(), 1u);
    EXPECT_EQ(bus.lastPriority.load(), SWC::CSwcMsgBusClient::kBusPriority);
    struct Case {
        const char* name;
        std::function<MSBI::IMsg*()> make;
        Lines processor;
        Lines core;
    };
    // None marks the combination changed: the stitch manager has processed the changed combination
    // and set its position, so the next start resumes there.
    const Lines around = {"disableStart", "stopParameterChangedQueue", "setPresserFootPositionFlag 1",
                          "restartParameterChangedQueue", "enableStart"};
    const Case cases[] = {
        {"new combination",
         [] { return new MSBI::CMsgSewLoadNewCombination(reader()); },
         {"loadStitchData"},
         // A new combination keeps the start as it is until it loaded, and refreshes the snapshot.
         {"stopParameterChangedQueue", "refreshStitchSnapShot", "setPresserFootPositionFlag 1",
          "restartParameterChangedQueue", "enableStart"}},
        {"insert",
         [] { return new MSBI::CMsgSewLoadAndInsertCombination(reader(), 3); },
         {"loadAndInsertPattern -1 3"},
         around},
        {"replace",
         [] { return new MSBI::CMsgSewLoadCombinationAndReplacePattern(reader(), 2); },
         {"loadCombinationAndReplacePattern -1 2"},
         around},
        {"remove",
         [] { return new MSBI::CMsgSewRemovePatternFromCombination(1); },
         {"removePatternFromCombination 1"},
         around},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(c.make());
        EXPECT_EQ(takeProcessorRequests(), c.processor);
        EXPECT_EQ(takeRequestActions(), c.core);
        on([&] { EXPECT_TRUE(client->areNotificationsEnabled()); });
    }
}

TEST_F(SwcMsgBusClient, RequestsThatChangeTheCombinationAreRefusedWhileTheMachineRuns)
{
    allow();
    core.answers["isMachineRunning"] = true;
    struct Case {
        std::function<MSBI::IMsg*()> make;
        const char* refusal;
    };
    const Case cases[] = {
        {[] { return new MSBI::CMsgSewLoadNewCombination(reader()); }, "LoadNewCombination"},
        {[] { return new MSBI::CMsgSewLoadAndInsertCombination(reader(), 0); }, "LoadAndInsertCombination"},
        {[] { return new MSBI::CMsgSewLoadCombinationAndReplacePattern(reader(), 0); }, "LoadAndReplacePattern"},
        {[] { return new MSBI::CMsgSewRemovePatternFromCombination(0); }, "RemovePatternFromCombination"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        kvdtest::TraceCapture traces{kvdtest::TraceController::console};
        send(c.make());
        EXPECT_NE(
            traces.text().find(std::string(" << ") + c.refusal + " >>  NOT allowed in running mode --> ignored!!!"),
            std::string::npos);
        // Nothing changed, and the start was never disabled.
        EXPECT_EQ(takeProcessorRequests(), Lines{});
        EXPECT_EQ(takeRequestActions(), Lines{});
    }
    // A reset of the stitch settings is refused too, without a trace.
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    send(new MSBI::CMsgSewResetStitchSettings(MSBI::CMsgSewResetStitchSettings::eUser, 0));
    EXPECT_EQ(takeProcessorRequests(), Lines{});
    EXPECT_EQ(takeRequestActions(), Lines{});
    EXPECT_EQ(traces.text().find("SWC/"), std::string::npos);
}

TEST_F(SwcMsgBusClient, SavingRewindingAndResettingReachTheStitchManager)
{
    allow();
    struct Case {
        const char* name;
        std::function<MSBI::IMsg*()> make;
        Lines processor;
        Lines core;
    };
    const Lines refreshed = {"updateCurrentStitch -1 0", "refreshStitchSnapShot"};
    const Case cases[] = {
        {"save combination",
         [] { return new MSBI::CMsgSewSaveCombination(USPI::CatalogWriterPtr()); },
         {},
         {"disableStart", "enableStart"}},
        {"rewind", [] { return new MSBI::CMsgSewRewindToStart; }, {"rewindToStart"}, {}},
        {"save settings",
         [] { return new MSBI::CMsgSewSaveStitchSettings; },
         {"commitStitchSettings", "saveSettings"},
         {"disableStart", "enableStart"}},
        {"reset USER",
         [] { return new MSBI::CMsgSewResetStitchSettings(1, 5); },
         {"clearParameterLayer 1 5", "clearParameterLayer 2 5"},
         refreshed},
        {"reset TEMP",
         [] { return new MSBI::CMsgSewResetStitchSettings(2, 5); },
         {"clearParameterLayer 2 5"},
         refreshed},
        // DEFAULT resets no layer but still refreshes the snapshot.
        {"reset DEFAULT", [] { return new MSBI::CMsgSewResetStitchSettings(0, 5); }, {}, refreshed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(c.make());
        EXPECT_EQ(takeProcessorRequests(), c.processor);
        EXPECT_EQ(takeRequestActions(), c.core);
    }
    // A layer that no parameter has comes from outside: traced, and nothing is reset.
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    send(new MSBI::CMsgSewResetStitchSettings(7, 5));
    EXPECT_EQ(takeProcessorRequests(), Lines{});
    EXPECT_EQ(takeRequestActions(), refreshed);
    EXPECT_NE(traces.text().find("no layer 7 to reset"), std::string::npos);
}

// The client listens only from allowMsgBus on (the sewing controller allows it in its start step):
// a load request that the bus dispatches before then reaches no one and is not kept for later.
TEST_F(SwcMsgBusClient, ALoadRequestBeforeTheBusIsAllowedIsLostForGood)
{
    EXPECT_EQ(bus.subscribers(), 0u);
    send(new MSBI::CMsgSewLoadNewCombination(reader()));
    allow();
    drain();
    EXPECT_EQ(takeProcessorRequests(), Lines{});
    EXPECT_EQ(takeRequestActions(), Lines{});

    send(new MSBI::CMsgSewLoadNewCombination(reader()));
    EXPECT_EQ(takeProcessorRequests(), Lines{"loadStitchData"});
}

TEST_F(SwcMsgBusClient, AfterDisallowingTheBusRequestsAreIgnoredAndTheClientCanGo)
{
    allow();
    send(new MSBI::CMsgSewRewindToStart);
    EXPECT_EQ(takeProcessorRequests(), Lines{"rewindToStart"});

    on([&] { client->disallowMsgBus(); });
    EXPECT_EQ(bus.subscribers(), 0u);
    on([&] { EXPECT_FALSE(client->isSubscribed()); });
    // Neither a request sent now nor one that was on its way (handed to the client directly, as
    // the bus did before the unsubscription) is handled.
    send(new MSBI::CMsgSewRewindToStart);
    const MMU::CRcPtr<const MSBI::IMsg> onItsWay(new MSBI::CMsgSewRemovePatternFromCombination(0));
    client->dispatchMsg(*onItsWay);
    drain();
    EXPECT_EQ(takeProcessorRequests(), Lines{});
    EXPECT_EQ(takeRequestActions(), Lines{});
    client.reset();
}

using SwcMsgBusClientDeathTest = SwcMsgBusClient;

TEST_F(SwcMsgBusClientDeathTest, DestroyingTheClientWhileTheBusIsAllowedIsAnAssertion)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    allow();
    EXPECT_EXIT(runOn(thread, [&] { delete client.release(); }), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "");
}

TEST_F(SwcMsgBusClient, TheStandingMachineReleasesTheSnapshotEveryTimeOutWhileNotificationsAreEnabled)
{
    // 333 ms while the shaft stands: none within 30 ticks, one by 40, two by 70.
    EXPECT_EQ(releasesOver(30), 0);
    EXPECT_EQ(releasesOver(10), 1);
    EXPECT_EQ(releasesOver(30), 1);

    // While the shaft runs nothing is released, however long.
    on([&] { client->disableSnapshotNotification(); });
    on([&] { EXPECT_STREQ(client->getStateName(), "SnapshotDisabled"); });
    EXPECT_EQ(releasesOver(200), 0);
    on([&] { client->forceNotification(); });
    EXPECT_EQ(takeCore(), Lines{});

    on([&] { client->enableSnapshotNotification(); });
    on([&] { EXPECT_STREQ(client->getStateName(), "SnapshotEnabled"); });
    EXPECT_EQ(releasesOver(40), 1);

    // A timer that expires while the notifications are suspended stays stopped after the resume,
    // until a forced notification enters the state again.
    on([&] { client->suspendNotifications(); });
    EXPECT_EQ(takeCore(), Lines{"stopParameterChangedQueue"});
    EXPECT_EQ(releasesOver(40), 0);
    on([&] { client->forceNotification(); });
    EXPECT_EQ(takeCore(), Lines{});
    on([&] { client->resumeNotifications(); });
    EXPECT_EQ(takeCore(), Lines{"restartParameterChangedQueue"});
    EXPECT_EQ(releasesOver(100), 0);
    on([&] { client->forceNotification(); });
    EXPECT_EQ(takeCore(), Lines{"applyStretchFactor -1 1"});
    EXPECT_EQ(releasesOver(40), 1);
}

TEST_F(SwcMsgBusClient, AbsoluteCoordinatesReleaseWhileRunningOnlyWithHotNotificationOutsideCombinationMode)
{
    struct Case {
        const char* name;
        bool hot;
        bool singlePattern;
        const char* blocker;
        int releases;
    };
    const Case cases[] = {
        {"hot, single pattern", true, true, nullptr, 1},
        {"hot off", false, true, nullptr, 0},
        {"combination mode", true, false, nullptr, 0},
        {"declutch forced", true, true, "isProcessorDeclutchForced", 0},
        {"tapering", true, true, "isTaperingActive", 0},
        {"length measurement", true, true, "isLMSActive", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core.answers.clear();
        core.answers["isSinglePatternMode"] = c.singlePattern;
        if (c.blocker != nullptr) {
            core.answers[c.blocker] = true;
        }
        allow(c.hot);
        on([&] { client->disableSnapshotNotification(); });
        takeCore();
        on([&] { client->notifyEnterAbsoluteCoordsActive(); });
        const Lines lines = takeCore();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "applyStretchFactor -1 1"), c.releases);
        on([&] {
            client->enableSnapshotNotification();
            client->disallowMsgBus();
        });
    }
}

TEST_F(SwcMsgBusClient, RecalculationRequestsOnTheirWayAreFoldedIntoOne)
{
    on([&] {
        client->requestMaxDifferenceRecalc(false);
        client->requestMaxDifferenceRecalc(true);
        client->requestMaxDifferenceRecalc(false);
    });
    EXPECT_EQ(takeCore(), Lines{"notifyMaxDifferenceCoords 1"});
    on([&] {
        EXPECT_FALSE(client->isRecalculationPending());
        client->requestMaxDifferenceRecalc(false);
    });
    EXPECT_EQ(takeCore(), Lines{"notifyMaxDifferenceCoords 0"});
    // Listening is entered again through its history: the running machine's state stays.
    on([&] { client->disableSnapshotNotification(); });
    on([&] { client->requestMaxDifferenceRecalc(true); });
    on([&] { EXPECT_STREQ(client->getStateName(), "SnapshotDisabled"); });
    EXPECT_EQ(takeCore(), Lines{"notifyMaxDifferenceCoords 1"});
}

TEST_F(SwcMsgBusClient, AResetToFactorySettingsReachesTheProcessorAndRefreshesTheSnapshot)
{
    auto sender = makeOn<PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactorySender>(thread);
    on([&] { sender->send(12); });
    drain();
    EXPECT_EQ(takeProcessorRequests(), Lines{"restoreSettings 12"});
    EXPECT_EQ(takeRequestActions(), (Lines{"updateCurrentStitch -1 0", "refreshStitchSnapShot"}));
    sender.reset();
}

} // namespace
