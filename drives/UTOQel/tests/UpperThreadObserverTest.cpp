// The upper-thread observer on its own framework thread over the manual tick: pre-observing and
// KVD_TIED_ON after each start of the drive, the thread break after a run of checks without thread
// movement (and when it is not reported), the pause while the clutch is released, the monitor
// switch, the sensor-change messages, the drive state taken from each message, and the service test
// that publishes SRC_UPPER_THREAD_DETECTED.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/NBCI/CMsgNBCStateChanged.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "drives/UTOI/CMsgUTOSensorValueChanged.h"
#include "drives/UTOQel/CUpperThreadObserver.h"
#include "io/IOPI/tests/IopiTestPoints.h"
#include "messaging/EXMI/testsupport/RecordingExmMGR.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using UTOQel::CUpperThreadObserver;
using State = CUpperThreadObserver::EState;

// Keeps the exceptions reported as "code/severity/info".
using RecordingExceptions = exmitest::RecordingExmMGR;

// Keeps what the observer publishes: "TIED_ON", "DETECTED=0|1" and "sensor=N", in order.
class Published : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                  public UTOI::CMsgUTOSensorValueChanged::CMsgUTOSensorValueChangedReceiver {
public:
    // Only these two parameters are registered, and onMsgPARParameterChanged() relies on that:
    // whatever is not kTiedOn it records as DETECTED.
    Published()
    {
        registerParameter(CUpperThreadObserver::kTiedOn, true);
        registerParameter(CUpperThreadObserver::kThreadDetected, true);
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        const PARI::ParameterConstPtr parameter = message->getParameter();
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, true);
        const bool on = value->getBool();
        add(parameter->getId() == CUpperThreadObserver::kTiedOn ? std::string(on ? "TIED_ON" : "TIED_OFF")
                                                                : std::string("DETECTED=") + (on ? "1" : "0"));
    }
    void onMsgUTOSensorValueChanged(UTOI::CMsgUTOSensorValueChanged* message) override
    {
        add("sensor=" + std::to_string(message->getNewValue()));
    }
    // Each call returns what came since the last one and leaves the list empty. Tests therefore
    // also call it just to drop earlier items.
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> taken;
        taken.swap(m_items);
        return taken;
    }

private:
    void add(std::string item)
    {
        std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(item));
    }
    // Guards m_items: the messages arrive on the drive thread while the test body calls take().
    std::mutex m_mutex;
    std::vector<std::string> m_items;
};

// The script form that configures the observer. It holds both counts, since a form with only one
// of them is refused.
std::string observerText(std::uint32_t errorTrigger, std::uint32_t preObserving)
{
    return "<root><UTOQel::CUpperThreadObserver><ErrorTriggerCount>" + std::to_string(errorTrigger) +
           "</ErrorTriggerCount><PreObservingCount>" + std::to_string(preObserving) +
           "</PreObservingCount></UTOQel::CUpperThreadObserver></root>";
}

// The observer lives on the thread uto. The messages it reacts to are sent from the thread drive,
// where the recorder of its own messages is made as well, so both directions cross threads as
// queued work.
class UpperThreadObserver : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        uto = makeThread();
        drive = makeThread();
        ASSERT_TRUE(runOn(drive, [this] { published = std::make_unique<Published>(); }));
        renew();
    }
    void TearDown() override
    {
        // Observer and recorder are each destroyed on the thread that made them, and before the
        // base fixture is taken down.
        ASSERT_TRUE(runOn(uto, [this] { observer.reset(); }));
        ASSERT_TRUE(runOn(drive, [this] { published.reset(); }));
        cmditest::Framework::TearDown();
    }

    // A new observer, not started, and no exceptions recorded.
    void renew()
    {
        exceptions.clear();
        ASSERT_TRUE(runOn(uto, [this] {
            // The explicit reset comes first because the assignment alone would build the new
            // observer while the old one still exists, and both would then be receivers for a
            // moment.
            observer.reset();
            observer = std::make_unique<CUpperThreadObserver>(uto);
            observer->setExceptionManager(&exceptions);
        }));
    }
    // Configures, gives the sensor and starts; the monitor is switched on unless told otherwise.
    void start(std::uint32_t errorTrigger = 5, std::uint32_t preObserving = 10, bool monitorOn = true)
    {
        ASSERT_TRUE(runOn(uto, [&] {
            ASSERT_TRUE(cmditest::readScriptForm(*observer, observerText(errorTrigger, preObserving)));
            // The sensor must be given before start(), which refuses to run without one.
            observer->setSensor(&sensor);
            ASSERT_TRUE(observer->start());
        }));
        // Both switches are sent at every start, because a value announced earlier still counts
        // for a later observer. The case with threadless stitching would otherwise affect the case
        // after it.
        parameter(CUpperThreadObserver::kThreadlessStitching, false);
        parameter(CUpperThreadObserver::kMonitorIsOn, monitorOn);
    }
    // Three drains follow the way of a message: out of the drive thread, through the observer's
    // thread, and back to the drive thread with whatever the observer published in answer.
    void settle()
    {
        ASSERT_TRUE(drain(drive));
        ASSERT_TRUE(drain(uto));
        ASSERT_TRUE(drain(drive));
    }
    void parameter(std::uint16_t id, bool value)
    {
        ASSERT_TRUE(runOn(drive, [id, value] {
            PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        }));
        settle();
    }
    // All states are sent in one step with no settling in between, so a stop and a start can reach
    // the observer back to back. 1 starts the drive and 0 stops it.
    void driveStates(std::vector<std::int32_t> states)
    {
        ASSERT_TRUE(runOn(drive, [&] {
            for (const std::int32_t state : states) {
                UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(state);
            }
        }));
        settle();
    }
    void clutch(bool clutched)
    {
        ASSERT_TRUE(
            runOn(drive, [clutched] { NBCI::CMsgNBCStateChanged::CMsgNBCStateChangedSender().send(clutched); }));
        settle();
    }
    void setSensor(std::int32_t level)
    {
        // The level is written on the observer's thread, the one that samples it, so it needs no
        // lock.
        ASSERT_TRUE(runOn(uto, [this, level] { sensor.level = level; }));
    }
    // One entry of the shaft into the observing window, with the sensor at the level.
    void check(bool threadMoving)
    {
        // The level has to be in place before the window message, which triggers the check that
        // uses it.
        setSensor(threadMoving ? 1 : 0);
        ASSERT_TRUE(runOn(drive, [this] { windows.send(CUpperThreadObserver::kWindowName, true, 1, 0); }));
        settle();
    }
    void checks(int count, bool threadMoving)
    {
        // Each check settles before the next, so none are merged. A count of 0 does nothing, which
        // the thread-break test uses when a single check is enough.
        for (int i = 0; i < count; ++i) {
            check(threadMoving);
        }
    }
    // Does not drain by itself: the helpers that send messages have already settled when they
    // return.
    State state()
    {
        State current = State::eNone;
        EXPECT_TRUE(runOn(uto, [&] { current = observer->getState(); }));
        return current;
    }
    std::uint32_t errorCount()
    {
        std::uint32_t count = 0;
        EXPECT_TRUE(runOn(uto, [&] { count = observer->getErrorCount(); }));
        return count;
    }
    std::vector<std::string> tiedOnOnly()
    {
        std::vector<std::string> found;
        for (const std::string& item : published->take()) {
            // Matches the prefix, so a TIED_OFF would be found too. Items of other kinds are lost,
            // because take() has emptied the list.
            if (item.rfind("TIED", 0) == 0) found.push_back(item);
        }
        return found;
    }

    FwThread* uto = nullptr;
    FwThread* drive = nullptr;
    ioptest::TestDigitalInput sensor;
    RecordingExceptions exceptions;
    std::unique_ptr<Published> published;
    std::unique_ptr<CUpperThreadObserver> observer;
    UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender windows;
};

TEST_F(UpperThreadObserver, FirstRunPublishesTiedOnAtTheSecondCheckAndObservesFromCheckEleven)
{
    // Runs with the default counts of 5 checks to a break and 10 pre-observing checks.
    start();
    EXPECT_EQ(state(), State::eStopped);
    driveStates({1});
    EXPECT_EQ(state(), State::ePreObserving);
    check(true);
    EXPECT_TRUE(tiedOnOnly().empty()) << "the first check after a start is not judged";
    check(true);
    EXPECT_EQ(tiedOnOnly(), std::vector<std::string>{"TIED_ON"});
    // Together with the two checks above this makes 10, the whole pre-observing count, and the
    // state has not changed yet.
    checks(8, true);
    EXPECT_EQ(state(), State::ePreObserving);
    check(true); // the eleventh
    EXPECT_EQ(state(), State::eThreadNotDetected) << "the tied-on test of the same check took the latch";
    // Entering ThreadNotDetected counts 1 although the thread moves. With a trigger of 5 this is
    // harmless, and the twelfth check leads on to ThreadDetected.
    EXPECT_EQ(errorCount(), 1u);
    check(true);
    EXPECT_EQ(state(), State::eThreadDetected);
    EXPECT_TRUE(tiedOnOnly().empty()) << "tied-on was sent already and ThreadDetected was never left";
    check(true);
    EXPECT_EQ(tiedOnOnly(), std::vector<std::string>{"TIED_ON"}) << "each re-entry of ThreadDetected publishes again";
    EXPECT_TRUE(exceptions.reports().empty());
}

TEST_F(UpperThreadObserver, ARunOfChecksWithoutThreadIsOneThreadBreakUnlessSuppressed)
{
    struct Case {
        const char* name;
        std::uint32_t errorTrigger;
        std::uint32_t preObserving;
        bool threadless;
        int checksToBreak; // without thread movement, after one check with it in Observing
        std::size_t reports;
    };
    // The checks to a break equal the trigger count in every case. Threadless stitching still
    // reaches eErrorDetected and only the report is left out.
    const Case cases[] = {
        {"defaults", 5, 10, false, 5, 1},
        {"one check is enough", 1, 0, false, 1, 1}, // see NOTE 1
        {"threadless stitching", 5, 10, true, 5, 0},
        {"no pre-observing", 5, 0, false, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new observer for each case, so that neither its counts nor the recorded exceptions
        // carry over.
        renew();
        start(c.errorTrigger, c.preObserving);
        parameter(CUpperThreadObserver::kThreadlessStitching, c.threadless);
        driveStates({1});
        // One check more than the pre-observing count ends pre-observing: the eleventh for a count
        // of 10, the first for a count of 0.
        checks(static_cast<int>(c.preObserving) + 1, true);
        if (c.preObserving == 0) {
            EXPECT_EQ(state(), State::eThreadDetected) << "Observing's default transition took the latch itself";
        } else {
            // After pre-observing, Observing is entered through ThreadNotDetected, so one more
            // check with thread is needed to start from ThreadDetected.
            check(true);
        }
        ASSERT_EQ(state(), State::eThreadDetected);
        // Stops one short of the break. With a trigger of 5 these are 4 checks and the next one is
        // the fifth; with a trigger of 1 there are none and the next check breaks at once.
        checks(c.checksToBreak - 1, false);
        EXPECT_NE(state(), State::eErrorDetected);
        EXPECT_TRUE(exceptions.reports().empty());
        check(false);
        EXPECT_EQ(state(), State::eErrorDetected);
        // Further checks without thread in the error state must not add a second report.
        checks(3, false);
        const std::vector<std::string> reports = exceptions.reports();
        ASSERT_EQ(reports.size(), c.reports);
        if (c.reports == 1) {
            EXPECT_EQ(reports[0], "19/1/Fehler UTO");
        }
    }
}

TEST_F(UpperThreadObserver, ACheckWithThreadResetsTheCount)
{
    start();
    driveStates({1});
    // Eleven checks to leave pre-observing and one to reach ThreadDetected.
    checks(12, true);
    checks(4, false);
    EXPECT_EQ(errorCount(), 4u);
    check(true);
    EXPECT_EQ(state(), State::eThreadDetected);
    // Without the reset the count would go on from 4 and the first of these checks would be the
    // break.
    checks(4, false);
    EXPECT_EQ(state(), State::eThreadNotDetected);
    EXPECT_TRUE(exceptions.reports().empty());
}

TEST_F(UpperThreadObserver, AReleasedClutchPausesTheChecksAndResumesTheSameCount)
{
    start();
    driveStates({1});
    checks(12, true);
    checks(3, false);
    ASSERT_EQ(errorCount(), 3u);
    clutch(false);
    EXPECT_EQ(state(), State::eTackora);
    // Enough checks for a break on their own, but none of them counts while the clutch is
    // released.
    checks(5, false);
    EXPECT_EQ(state(), State::eTackora);
    clutch(true);
    EXPECT_EQ(state(), State::eThreadNotDetected);
    EXPECT_EQ(errorCount(), 3u);
    // The count resumes at 3, so two more checks reach the trigger of 5.
    checks(2, false);
    EXPECT_EQ(state(), State::eErrorDetected);
    EXPECT_EQ(exceptions.reports().size(), 1u);
}

TEST_F(UpperThreadObserver, StoppingTheDriveEndsAnErrorAndTheNextStartPreObservesAgain)
{
    start(1, 2);
    driveStates({1});
    // Two checks pre-observe. The third enters ThreadNotDetected with a count of 1, which already
    // equals the trigger (see NOTE 1), so the break is reported while thread still moves. The
    // checks after it add no second report.
    checks(4, true);
    check(false);
    ASSERT_EQ(state(), State::eErrorDetected);
    driveStates({0});
    EXPECT_EQ(state(), State::eStopped);
    driveStates({1});
    EXPECT_EQ(state(), State::ePreObserving);
    // Both checks lie within the pre-observing count of 2, so the missing thread is not judged and
    // the number of reports stays at 1.
    checks(2, false);
    EXPECT_EQ(state(), State::ePreObserving);
    EXPECT_EQ(exceptions.reports().size(), 1u);
}

TEST_F(UpperThreadObserver, EachDriveStateMessageCountsNotTheLastDeliveredOne)
{
    start();
    driveStates({1});
    checks(12, true);
    ASSERT_EQ(state(), State::eThreadDetected);
    // A stop and a new start that arrive together: reading the class's last state would see two
    // starts and keep observing the old run.
    driveStates({0, 1});
    EXPECT_EQ(state(), State::ePreObserving);
    // A State that is neither: nothing changes (an Error trace, not the end of the program).
    driveStates({2});
    EXPECT_EQ(state(), State::ePreObserving);
}

TEST_F(UpperThreadObserver, TheMonitorSwitchRegistersTheWindowOnlyWhileOn)
{
    start(5, 10, false);
    EXPECT_EQ(state(), State::eDisable);
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount(CUpperThreadObserver::kWindowName), 0u);
    // A drive start has no effect while the monitor is off.
    driveStates({1});
    EXPECT_EQ(state(), State::eDisable);
    parameter(CUpperThreadObserver::kMonitorIsOn, true);
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount(CUpperThreadObserver::kWindowName), 1u);
    // The drive start is sent again, since the first one came while the monitor was off. The three
    // checks that follow stay within the 10 of pre-observing.
    driveStates({1});
    checks(3, true);
    EXPECT_EQ(state(), State::ePreObserving);
    parameter(CUpperThreadObserver::kMonitorIsOn, false);
    EXPECT_EQ(state(), State::eDisable);
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount(CUpperThreadObserver::kWindowName), 0u);
    // Switched off by the parameter, the monitor reports no break even from a stale state.
    ASSERT_TRUE(runOn(uto, [this] { observer->reportThreadBreak(); }));
    EXPECT_TRUE(exceptions.reports().empty());
}

TEST_F(UpperThreadObserver, TheMonitorSwitchAnnouncedBeforeTheStartCounts)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        renew();
        // Sent when the observer exists but has not been started, so start() itself has to choose
        // between eStopped and eDisable.
        parameter(CUpperThreadObserver::kMonitorIsOn, on);
        ASSERT_TRUE(runOn(uto, [this] {
            // No configuration is read here: start() asks for the sensor but not for the counts.
            observer->setSensor(&sensor);
            ASSERT_TRUE(observer->start());
        }));
        EXPECT_EQ(state(), on ? State::eStopped : State::eDisable);
    }
}

TEST_F(UpperThreadObserver, OnlyChangesOfTheSensorAreSent)
{
    start();
    published->take();
    // The first 0 is sent because no value came before it, and the second 1 is dropped as
    // unchanged. Four samples thus give three messages.
    for (const std::int32_t level : {0, 1, 1, 0}) {
        setSensor(level);
        ASSERT_TRUE(runOn(uto, [this] { observer->sample(); }));
    }
    settle();
    EXPECT_EQ(published->take(), (std::vector<std::string>{"sensor=0", "sensor=1", "sensor=0"}));
}

TEST_F(UpperThreadObserver, TheServiceTestPublishesThreadDetectedAndReturnsToTheStateItLeft)
{
    start();
    driveStates({1});
    // Three of the 10 pre-observing checks are used up before the service test; the end of this
    // test depends on that number.
    checks(3, true);
    ASSERT_EQ(state(), State::ePreObserving);
    published->take();
    setSensor(1);
    ASSERT_TRUE(runOn(uto, [this] { ASSERT_TRUE(observer->queueEnterSRCMode()); }));
    settle();
    EXPECT_EQ(state(), State::eThreadStateUnknown);
    // The service test runs on time and not on the shaft, so the window receiver is gone until the
    // mode changes.
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount(CUpperThreadObserver::kWindowName), 0u);

    // The sensor stays high and is sampled every 100 ms: true at the first 50 ms check after a
    // sample, and kept although the states alternate.
    std::vector<std::string> detected;
    int trueAtTick = -1;
    for (int i = 1; i <= 100; ++i) {
        tick(1);
        // Settling after each tick lets the timers' work and the published values arrive before
        // the next tick, so trueAtTick names the right one.
        settle();
        for (const std::string& item : published->take()) {
            if (item.rfind("DETECTED", 0) == 0) {
                detected.push_back(item);
                if (item == "DETECTED=1" && trueAtTick < 0) trueAtTick = i;
            }
        }
    }
    EXPECT_EQ(detected, (std::vector<std::string>{"DETECTED=0", "DETECTED=1"}));
    // With a tick of 10 ms, tick 10 is the first sample at 100 ms and tick 15 allows for one
    // further check 50 ms later.
    EXPECT_GE(trueAtTick, 10);
    EXPECT_LE(trueAtTick, 15);

    // Without thread the value falls back to false after the no-thread time.
    setSensor(0);
    // Cleared so that only the fall back to false is compared below, and it has to be published
    // exactly once.
    detected.clear();
    for (int i = 0; i < 60; ++i) {
        tick(1);
        settle();
        for (const std::string& item : published->take()) {
            if (item.rfind("DETECTED", 0) == 0) detected.push_back(item);
        }
    }
    EXPECT_EQ(detected, std::vector<std::string>{"DETECTED=0"});
    EXPECT_EQ(state(), State::eThreadStateUnknown);

    ASSERT_TRUE(runOn(uto, [this] { ASSERT_TRUE(observer->queuePrepareModeChange()); }));
    settle();
    EXPECT_EQ(state(), State::ePreObserving) << "back by history, without a new pre-observing";
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount(CUpperThreadObserver::kWindowName), 1u);
    // Seven checks and the three from before the service test make 10, so pre-observing lasts just
    // until here and the next check ends it.
    checks(7, true);
    EXPECT_EQ(state(), State::ePreObserving);
    check(true);
    EXPECT_EQ(state(), State::eThreadNotDetected) << "the three checks before the service test still count";
}

TEST_F(UpperThreadObserver, ConfigurationNeedsBothCountsAndStartNeedsTheSensor)
{
    ASSERT_TRUE(runOn(uto, [this] {
        // A form with the trigger count alone is refused, because the pre-observing count is
        // missing.
        EXPECT_FALSE(cmditest::readScriptForm(
            *observer, "<root><UTOQel::CUpperThreadObserver><ErrorTriggerCount>3</ErrorTriggerCount>"
                       "</UTOQel::CUpperThreadObserver></root>"));
        EXPECT_FALSE(observer->start()) << "no sensor";
        // A refused start leaves the statechart unentered, so there is no state yet.
        EXPECT_EQ(observer->getState(), State::eNone);
    }));
}

TEST_F(UpperThreadObserver, TheFactoryDataConfiguresTheObserverAndItsParameterSet)
{
    const std::string configuration = kvdtest::factoryFileText("V/Config/Machine/UTO/UTOQel_CUpperThreadObserver1.xml");
    ASSERT_TRUE(runOn(uto, [&] {
        // Counts of 1 and 1 are read first, so the 5 and 10 expected below can only come from the
        // factory file.
        ASSERT_TRUE(cmditest::readScriptForm(*observer, observerText(1, 1)));
        ASSERT_TRUE(cmditest::readScriptForm(*observer, configuration));
        EXPECT_EQ(observer->getErrorTriggerCount(), 5u);
        EXPECT_EQ(observer->getPreObservingCount(), 10u);
    }));
    // The public set "UTO" holds the monitor switch and the threadless-stitching switch.
    const std::string set = kvdtest::factoryFileText("V/Import/ParameterSet43.xml");
    EXPECT_NE(set.find("\"UTO\""), std::string::npos);
    // Only the text is searched, including the blank before the closing tag, so the identifiers
    // must be written exactly this way in the file.
    for (const char* id : {"<ID>90 </ID>", "<ID>440 </ID>"}) {
        EXPECT_NE(set.find(id), std::string::npos) << id;
    }
}

} // namespace

// NOTE 1: with pre-observing checks the tied-on test of the last one takes the latch, so Observing
// is entered through ThreadNotDetected with an error count of 1; an ErrorTriggerCount of 1 then
// reports a break on that entry even while thread moves. The case without pre-observing shows the
// count of 1 on its own.
