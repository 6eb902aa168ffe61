// The shaft's position windows: entries and exits as the encoder's edges are crossed, the edges
// enabled while windows need them, minimum times and speed limits, the synchronisation, the loss
// of it, the published position, unknown names, and the crossings arriving from another thread,
// each pending until the drive's thread has handled it.
#include "drives/UMS/tests/WindowTestSupport.h"

#include "drives/UMS/CWindow2Encoder.h"
#include "drives/UMS/SystemWindows.h"
#include "drives/UMSI/CMsgUMSPositionSetMaxSpeed.h"
#include "drives/UMSI/CMsgUMSPositionSetMinWindowTime.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "messaging/EXMI/IException.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <thread>

namespace {

using windowtest::Lines;

class Windows : public windowtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        turning.value = 300;
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        holders.clear();
    }

    // Holds the drive's thread busy, as a loaded host can hold it back.
    fwtest::ThreadRunners holders;
};

// Entering and leaving over either edge in either direction, for plain, wrapping and one-position
// windows: the state reported and the direction.
TEST_F(Windows, ACrossingOfAnEdgeReportsTheStateOfThePositionReached)
{
    struct Case {
        const char* window; // name:start:stop
        std::int32_t from;
        std::int32_t steps;
        Lines want;
    };
    const Case cases[] = {
        {"W:10:20", 5, 10, {"W in 1 0"}},                  // forward over the entry edge 10
        {"W:10:20", 15, 10, {"W out 1 0"}},                // forward over the exit edge 21
        {"W:10:20", 25, -10, {"W in -1 0"}},               // backward over the exit edge: in at 20
        {"W:10:20", 12, -5, {"W out -1 0"}},               // backward over the entry edge
        {"W:140:4", 130, 20, {"W in 1 0", "W out 1 0"}},   // wrapping: in at 140, out at 5
        {"W:140:4", 10, -10, {"W in -1 0"}},               // wrapping, backward: in at 4
        {"W:50:50", 45, 10, {"W in 1 0", "W out 1 0"}},    // Start = Stop: in at 50 only
        {"W:50:50", 55, -10, {"W in -1 0", "W out -1 0"}}, // the same backward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " from " + std::to_string(c.from) + " by " + std::to_string(c.steps));
        std::vector<std::string> windows = windowtest::systemWindows();
        windows.push_back(c.window);
        encoder.place(c.from);
        abDirection.value = c.steps > 0 ? 1 : 0;
        makeManager(windows);
        windowtest::Receiver& receiver = listen("W");
        turn(c.steps);
        EXPECT_EQ(receiver.take(), c.want);
        onDrive([&] {
            receivers.clear();
            manager.reset();
        });
        IOPI::IIOPointMGR::deleteInstance();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
    }
}

TEST_F(Windows, EdgesSharedByTwoWindowsServeBothAndGoWithTheLastReceiver)
{
    std::vector<std::string> windows = windowtest::systemWindows();
    windows.insert(windows.end(), {"A:10:20", "B:21:30"}); // A's exit edge is B's entry edge
    makeManager(windows);
    EXPECT_TRUE(encoder.enabled().empty()) << "no receiver, no edge";
    windowtest::Receiver& a = listen("A");
    windowtest::Receiver& b = listen("B");
    windowtest::Receiver& b2 = listen("B");
    EXPECT_EQ(encoder.enabled(), (std::set<std::int32_t>{10, 21, 31}));
    encoder.place(15);
    turn(10);
    EXPECT_EQ(a.take(), (Lines{"A out 1 0"}));
    EXPECT_EQ(b.take(), (Lines{"B in 1 0"}));
    EXPECT_EQ(b2.take(), (Lines{"B in 1 0"}));

    onDrive([&] { a.registerWindow("A", false, false, nullptr); });
    EXPECT_EQ(encoder.enabled(), (std::set<std::int32_t>{21, 31})) << "B still needs 21";
    onDrive([&] { b.registerWindow("B", false, false, nullptr); });
    EXPECT_EQ(encoder.enabled(), (std::set<std::int32_t>{21, 31})) << "B has a receiver left";
    onDrive([&] { b2.registerWindow("B", false, false, nullptr); });
    EXPECT_TRUE(encoder.enabled().empty());
}

TEST_F(Windows, AFullCircleWindowIsAlwaysInAndNeedsNoEdge)
{
    std::vector<std::string> windows = windowtest::systemWindows();
    windows.push_back("All:10:9");
    makeManager(windows);
    windowtest::Receiver& all = listen("All", true);
    EXPECT_EQ(all.take(), (Lines{"All in 1 0"}));
    EXPECT_TRUE(encoder.enabled().empty());
}

TEST_F(Windows, AMinimumTimeOrSpeedLimitHoldsOnlyOnAWindowWithReceivers)
{
    std::vector<std::string> windows = windowtest::systemWindows();
    windows.push_back("W:0:35"); // 36 increments: a quarter turn
    makeManager(windows);
    UMS::CManager2Encoder* window = nullptr;
    onDrive([&] {
        window = manager->findWindow("W");
        window->setMinWindowTime(5000, true); // no receiver: kept as a request only
    });
    EXPECT_EQ(window->getMinWindowTime(), 0u);
    EXPECT_EQ(window->getMaxSpeed(), UMS::CManager2Encoder::kNoSpeedLimit);

    listen("W");
    onDrive([&] {
        manager->setCommandedSpeed(-600); // a magnitude for the windows
        window->setMaxSpeed(600, true);
    });
    // A quarter turn at 600 rpm lasts 25 ms; the limit becomes that time, the reserve included.
    EXPECT_EQ(window->getWindowTimeForSpeed(600), 25000u);
    EXPECT_EQ(window->getMinWindowTime(), 25000u);
    EXPECT_EQ(window->getMaxSpeed(), 600);
    EXPECT_TRUE(window->isUseBrake());
    encoder.place(140);
    turn(10);
    EXPECT_EQ(receivers.back()->take(), (Lines{"W in 1 25000"})) << "the window time at the commanded speed";

    onDrive([&] { window->setMinWindowTime(0, false); });
    EXPECT_EQ(window->getMinWindowTime(), 0u);
    EXPECT_EQ(window->getMaxSpeed(), UMS::CManager2Encoder::kNoSpeedLimit);
}

// Limits from outside: the arithmetic takes any 32-bit value without wrapping round to a division
// by zero (2^28 rpm times 144 increments is 0 in 32 bits), and the messages refuse what the drive
// cannot use, naming the message, while the window keeps its limit.
TEST_F(Windows, ExtremeLimitsNeitherWrapNorDivideByZeroAndTheMessagesRefuseUnusableOnes)
{
    std::vector<std::string> windows = windowtest::systemWindows();
    windows.push_back("W:0:35");
    makeManager(windows);
    listen("W");
    UMS::CManager2Encoder* window = nullptr;
    onDrive([&] { window = manager->findWindow("W"); });

    struct Case {
        bool speed; // a speed limit, else a minimum time
        std::uint32_t value;
    };
    const Case direct[] = {{true, 268435456u},  {true, 2147483648u},  {true, 4294967295u},  {true, 1u},
                           {false, 268433156u}, {false, 4294967295u}, {false, 4294965000u}, {false, 9u}};
    for (const Case& c : direct) {
        SCOPED_TRACE((c.speed ? "speed " : "time ") + std::to_string(c.value));
        onDrive([&] { c.speed ? window->setMaxSpeed(c.value, true) : window->setMinWindowTime(c.value, true); });
        EXPECT_GE(window->getMinWindowTime(), UMS::CWindowEncoderManager::CWindow2Encoder::kTimeReserveUs);
        EXPECT_GE(window->getMaxSpeed(), 0);
    }
    EXPECT_EQ(window->getWindowTimeForSpeed(1), 15000000u) << "a quarter turn at 1 rpm";
    EXPECT_EQ(window->getWindowTimeForSpeed(-2147483647 - 1), 0u);

    onDrive([&] { window->setMaxSpeed(600, true); });
    ASSERT_EQ(window->getMaxSpeed(), 600);
    auto send = [&](bool speed, std::uint32_t value) {
        onDrive([&] {
            if (speed) {
                UMSI::CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedSender().send(value, "W");
            } else {
                UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeSender().send(value, "W");
            }
        });
        ASSERT_TRUE(drain(drive));
    };
    send(true, 268435456u);
    send(true, 5001u);
    send(false, 268433156u);
    send(false, 60000001u);
    EXPECT_EQ(window->getMaxSpeed(), 600) << "every one refused";
    EXPECT_EQ(countLines("CMsgUMSPositionSetMaxSpeed: SpeedRpm 268435456 for window W is beyond 5000"), 1u);
    EXPECT_EQ(countLines("CMsgUMSPositionSetMaxSpeed: SpeedRpm 5001 for window W is beyond 5000"), 1u);
    EXPECT_EQ(countLines("CMsgUMSPositionSetMinWindowTime: MinTimeUs 268433156 for window W is beyond 60000000"), 1u);
    EXPECT_EQ(countLines("CMsgUMSPositionSetMinWindowTime: MinTimeUs 60000001 for window W is beyond 60000000"), 1u);
    send(true, 5000u);
    EXPECT_EQ(window->getMaxSpeed(), 5000) << "the largest speed taken";
    send(false, 60000000u);
    EXPECT_EQ(window->getMaxSpeed(), 0) << "the longest time taken: the window lasts longer than at 1 rpm";
}

TEST_F(Windows, ReportsBeginWithTheSynchronisationAndASecondOneIsWarnedAbout)
{
    std::vector<std::string> windows = windowtest::systemWindows();
    windows.push_back("W:10:20");
    encoder.place(15);
    registerPoints();
    ASSERT_TRUE(runOn(drive, [&] {
        manager = std::make_unique<UMS::CWindowEncoderManager>(drive);
        ASSERT_TRUE(cmditest::readScriptForm(*manager, windowtest::windowConfiguration(144, windows)));
        manager->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        // Registered before the synchronisation arrives: no report yet.
        receivers.push_back(std::make_unique<windowtest::Receiver>());
        receivers.back()->setManager(manager.get());
        receivers.back()->registerWindow("W", true, true, nullptr);
        EXPECT_FALSE(manager->isSynchronized());
        EXPECT_EQ(receivers.back()->take(), Lines{});
    }));
    ASSERT_TRUE(drain(drive));
    onDrive([&] { EXPECT_TRUE(manager->isSynchronized()); });
    EXPECT_EQ(receivers.back()->take(), (Lines{"W in 1 0"})) << "the synchronisation evaluates the window";
    EXPECT_EQ(countLines("Second Sync Event!"), 0u);

    encoder.place(25);
    encoder.sync(); // a second one: warned, and every window with receivers evaluated again
    ASSERT_TRUE(drain(drive));
    EXPECT_EQ(countLines("Second Sync Event!"), 1u);
    EXPECT_EQ(receivers.back()->take(), (Lines{"W out 1 0"}));
}

// Keeps the exceptions it would hand to the exception manager as "<code> <info>".
class ExceptionRecordingManager : public UMS::CWindowEncoderManager {
public:
    using CWindowEncoderManager::CWindowEncoderManager;
    Lines reported;

protected:
    void reportException(EXMI::IException* exception) override
    {
        exception->addRef();
        reported.push_back(std::to_string(exception->getCode()) + " " + exception->getInfo());
        exception->release();
    }
};

TEST_F(Windows, ALostSynchronisationBlocksTheDriveAndTheWindowsGoOn)
{
    std::vector<std::string> windows = windowtest::systemWindows();
    windows.push_back("W:10:20");
    registerPoints();
    ExceptionRecordingManager* recording = nullptr;
    ASSERT_TRUE(runOn(drive, [&] {
        manager = std::make_unique<ExceptionRecordingManager>(drive);
        recording = static_cast<ExceptionRecordingManager*>(manager.get());
        ASSERT_TRUE(cmditest::readScriptForm(*manager, windowtest::windowConfiguration(144, windows)));
        manager->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
    }));
    ASSERT_TRUE(drain(drive));
    windowtest::Receiver& receiver = listen("W");
    encoder.loseSync(17);
    ASSERT_TRUE(drain(drive));
    onDrive([&] { EXPECT_EQ(recording->reported, (Lines{"28 Sync Error"})); });
    EXPECT_FALSE(
        CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eMainShaftPositionSynchronized));
    EXPECT_EQ(countLines("Sync Lost on Edge 17"), 1u);
    EXPECT_EQ(countLines("Main Motor Blocked: Sync Error"), 1u);
    encoder.place(5);
    turn(10);
    EXPECT_EQ(receiver.take(), (Lines{"W in 1 0"})) << "still synchronised";
}

TEST_F(Windows, TheRestingShaftsPositionAndAbsoluteSensorsArePublished)
{
    windowtest::Input absolute{3};
    IOPI::IIOPointMGR::getInstance()->registerIOPoint("eDI_AbsoluteMachinePosition", &absolute);
    encoder.place(72);
    makeManager(windowtest::systemWindows());
    auto value = [](std::uint16_t id) {
        const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
        EXPECT_FALSE(parameter.isNull()) << id;
        return parameter.isNull() ? PARI::VariantConstPtr() : parameter->getValue(0, true);
    };
    EXPECT_EQ(value(151)->getFloat(), 180.0f) << "72 of 144 increments";
    EXPECT_TRUE(value(146)->getBool());
    EXPECT_TRUE(value(147)->getBool()) << "3: both bits";

    // At rest the publisher looks every 100 ms; only the two low bits of the sensors count.
    absolute.value = 4;
    encoder.place(0);
    onDrive([] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(0); });
    ASSERT_TRUE(drain(drive));
    tick(10);
    ASSERT_TRUE(drain(drive));
    EXPECT_EQ(value(151)->getFloat(), 0.0f);
    EXPECT_FALSE(value(146)->getBool());
    EXPECT_FALSE(value(147)->getBool()) << "4: neither bit";

    // A move stops the publishing.
    onDrive([] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(1); });
    ASSERT_TRUE(drain(drive));
    encoder.place(36);
    tick(20);
    ASSERT_TRUE(drain(drive));
    EXPECT_EQ(value(151)->getFloat(), 0.0f);
    IOPI::IIOPointMGR::getInstance()->unregisterIOPoint("eDI_AbsoluteMachinePosition");
}

TEST_F(Windows, AnUnknownNameIsTracedAndAMessageNamingItDropped)
{
    makeManager(windowtest::systemWindows());
    onDrive([&] { EXPECT_EQ(manager->findWindow("Nowhere"), nullptr); });
    EXPECT_EQ(countLines("Unknown Window: Nowhere"), 1u);
    onDrive(
        [] { UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeSender().send(500u, "Elsewhere"); });
    ASSERT_TRUE(drain(drive));
    EXPECT_EQ(countLines("Unknown Window: Elsewhere"), 1u);
    EXPECT_FALSE(step.failed) << "the system's own windows are there";
}

TEST_F(Windows, ATableWithoutTheSystemsWindowsOrBeyondTheEncoderFailsTheStep)
{
    makeManager({"MMP_SpeedMeasuring:0:5", "Far:10:200"});
    EXPECT_TRUE(step.failed);
    EXPECT_EQ(countLines("lacks the window UMS_ExceptionStop"), 1u);
    EXPECT_EQ(countLines("Window Far: Start 10 or Stop 200 beyond the encoder's 144 increments"), 1u);
    onDrive([&] { EXPECT_EQ(manager->findWindow("Far"), nullptr); });
}

// A window receiver on another thread hears the windows through the messages: the first
// registration makes the drive watch the window, the reports follow the shaft.
TEST_F(Windows, AComponentOnAnotherThreadHearsTheWindowThroughTheMessages)
{
    class Component : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
    public:
        void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* m) override
        {
            std::lock_guard lock(mutex);
            lines.push_back(m->getWindowName() + (m->isInWindow() ? " in " : " out ") +
                            std::to_string(m->getDirection()));
        }
        Lines take()
        {
            std::lock_guard lock(mutex);
            return std::exchange(lines, {});
        }
        std::mutex mutex;
        Lines lines;
    };
    encoder.place(100);
    makeManager(windowtest::systemWindows());
    FwThread* other = makeThread();
    std::unique_ptr<Component> component;
    ASSERT_TRUE(runOn(other, [&] {
        component = std::make_unique<Component>();
        component->registerWindow("USC_NeedleStopBottom", 0);
    }));
    ASSERT_TRUE(drain(drive));
    ASSERT_TRUE(drain(other));
    EXPECT_EQ(component->take(), (Lines{"USC_NeedleStopBottom out 1"})) << "the state at the registration";
    encoder.place(60);
    turn(20);
    ASSERT_TRUE(drain(other));
    EXPECT_EQ(component->take(), (Lines{"USC_NeedleStopBottom in 1", "USC_NeedleStopBottom out 1"}));
    ASSERT_TRUE(runOn(other, [&] { component.reset(); }));
    ASSERT_TRUE(drain(drive));
    EXPECT_TRUE(encoder.enabled().empty()) << "the drive let the window go with its last receiver";
}

// The position source reports from its own thread while the drive's thread handles the
// crossings: every crossing arrives, in order, and nothing is shared but the queued events.
TEST_F(Windows, CrossingsFromTheSourcesThreadAllArriveOnTheDrivesThread)
{
    std::vector<std::string> windows = windowtest::systemWindows();
    windows.push_back("W:10:20");
    makeManager(windows);
    windowtest::Receiver& receiver = listen("W");
    constexpr int kTurns = 200;
    std::thread source([&] { encoder.turn(144 * kTurns); });
    source.join();
    ASSERT_TRUE(drain(drive));
    const Lines lines = receiver.take();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * kTurns));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], i % 2 == 0 ? "W in 1 0" : "W out 1 0") << i;
    }
    EXPECT_EQ(countLines("zweimal Inwindow!"), 0u);
}

// A crossing waits for its handling from the source's report until the drive's thread has told
// the windows (the emulated shaft holds its step meanwhile): with the drive's thread held back, as
// a loaded host holds it, the crossings of two passes (the second pass's on spare events) are all
// pending, none is once the thread has run, and the next crossing is pending again.
TEST_F(Windows, ACrossingIsPendingFromItsReportUntilTheDrivesThreadHasToldTheWindows)
{
    std::vector<std::string> windows = windowtest::systemWindows();
    windows.push_back("W:10:20");
    encoder.place(5);
    makeManager(windows);
    windowtest::Receiver& receiver = listen("W");
    EXPECT_FALSE(manager->isReportPending());

    const auto turnWhileTheDriveIsHeld = [&](std::int32_t steps) {
        holders.runWhileHeld(drive, [&] {
            encoder.turn(steps);
            EXPECT_TRUE(manager->isReportPending()) << "the crossings wait on the held thread";
            EXPECT_TRUE(receiver.take().empty());
        });
        ASSERT_TRUE(drain(drive));
        EXPECT_FALSE(manager->isReportPending()) << "every crossing handled";
    };
    turnWhileTheDriveIsHeld(2 * 144);
    EXPECT_EQ(receiver.take(), (Lines{"W in 1 0", "W out 1 0", "W in 1 0", "W out 1 0"}));
    turnWhileTheDriveIsHeld(10);
    EXPECT_EQ(receiver.take(), (Lines{"W in 1 0"}));
}

} // namespace

namespace {

// The factory's window table: it reads, holds every window the system's code and the other
// components name, and fits the 144-increment encoder, so that initialising it fails nothing.
TEST_F(Windows, TheFactoryTableHoldsEveryWindowTheMachineNames)
{
    const std::string text = kvdtest::factoryFileText("V/Config/Machine/UMS/UMS_WindowEncoderManager1.xml");
    ASSERT_FALSE(text.empty());
    registerPoints();
    ASSERT_TRUE(runOn(drive, [&] {
        manager = std::make_unique<UMS::CWindowEncoderManager>(drive);
        ASSERT_TRUE(cmditest::readScriptForm(*manager, text));
        manager->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
    }));
    ASSERT_TRUE(drain(drive));
    EXPECT_FALSE(step.failed);
    EXPECT_EQ(manager->getEncoderSize(), 144u);
    std::set<std::string> names;
    for (const auto& [name, window] : manager->getWindows()) {
        names.insert(name);
    }
    std::set<std::string> named(std::begin(UMS::kSystemWindows), std::end(UMS::kSystemWindows));
    named.insert({"UMS_ObserveHammer", "NPX_Enable", "FFY_Enable", "FFY_SpeedLimit", "PFP_Clearance",
                  "LMS_ReadPosition", "CCV_NeedleTop", "CCV_NeedleBottom", "MAC_Stitchcounter", "ASL_OneShot",
                  "ASL_NeedlePositionUp", "ASL_NeedlePositionUpFabric", "ASL_NeedlePositionDown"});
    EXPECT_EQ(named.size(), 23u);
    EXPECT_EQ(names, named);
    EXPECT_EQ(countLines("UMS/Error"), 0u);
}

} // namespace
