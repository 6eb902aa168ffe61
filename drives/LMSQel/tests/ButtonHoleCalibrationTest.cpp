// The buttonhole calibration against a simulated sensor and feed, clocked by the manual tick: the
// thresholds found and stored (with the correction and its limit), a counter that never moves,
// the start that is stopped or refused, the failures that end the test instead of the process,
// its end at a mode change from any state, and the manager's sub-mode 90.
#include "drives/LMSQel/CButtonHoleCalibration.h"
#include "drives/LMSQel/CLMSQelConfiguration.h"
#include "drives/LMSQel/CLengthMeasurementSystem.h"
#include "drives/LMSQel/CLengthMeasurementSystemMGR.h"
#include "drives/LMSQel/CSensitivityAdjust.h"
#include "drives/PFRTalix2/tests/PfrTestPersistence.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/SYMI/RunModes.h"
#include "framework/testsupport/StepRecorder.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IAnalogOutput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using LMSQel::CButtonHoleCalibration;
using Responses = std::vector<std::int32_t>;
constexpr std::int32_t kRunning = MSBI::CMsgSrcResponse::eTestRunning;
constexpr std::int32_t kPassed = MSBI::CMsgSrcResponse::eTestPassed;
constexpr std::int32_t kFailed = MSBI::CMsgSrcResponse::eTestFailed;

// Stands in for the length sensor. Its values are atomic because the test body, the simulated
// machine and the calibration use them from different threads. The start value of 1000 lies well
// inside the range, so the small movements here cause no overflow.
class CalibrationCounter : public IOPI::IDigitalInput {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 65535; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value) override
    {
        // The value is handed over even when the read is reported as failed, so a caller has to
        // look at the result.
        value = m_value.load();
        return m_readable.load();
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
    std::atomic<std::int32_t> m_value{1000};
    std::atomic<bool> m_readable{true};
};

// One template for the analog channels and the digital filter; it keeps the last value written for
// the test to compare. Both channels report the same maximum, as CSensitivityAdjust::initialize
// demands.
template <class Interface>
class CalibrationOutput : public Interface {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 1023; }
    std::uint32_t getRangeMin() override { return 0; }
    void setValue(std::uint32_t value) override { m_value = value; }
    std::atomic<std::uint32_t> m_value{0};
};

// The bus: answers (un)subscriptions at once and keeps the test's responses.
class CalibrationBus : public msbtest::TestMsgBus {
public:
    CalibrationBus() { answersSubscriptions = true; }
    Responses responses()
    {
        // Returns a copy made under the lock, since observe may add a response from another thread
        // at the same time.
        std::lock_guard lock(m_mutex);
        return m_responses;
    }

protected:
    void observe(const MSBI::IMsg& message) override
    {
        // The id is checked first because the static_cast below does not verify the type itself.
        if (message.getId() == MSBI::CMsgSrcResponse::kId) {
            std::lock_guard lock(m_mutex);
            m_responses.push_back(static_cast<const MSBI::CMsgSrcResponse&>(message).getResponse());
        }
    }

private:
    std::mutex m_mutex;
    Responses m_responses;
};

// The fabric feed and the condition check: a move with steps moves the counter by 20 while both
// channels are at or above their thresholds, and is answered with the feed's state; the feed's
// calibration is answered too. The condition set is answered as the test says, or not at all.
class CalibrationMachine : public FFYI::CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsReceiver,
                           public FFYI::CMsgFFYCalibrate::CMsgFFYCalibrateReceiver,
                           public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver,
                           public FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender,
                           public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender {
public:
    CalibrationMachine(CalibrationCounter& counter, CalibrationOutput<IOPI::IAnalogOutput>& a,
                       CalibrationOutput<IOPI::IAnalogOutput>& b)
        : m_counter(counter), m_a(a), m_b(b)
    {
    }
    void onMsgFFYMoveToPositionSteps(FFYI::CMsgFFYMoveToPositionSteps* message) override
    {
        // Such a move is neither counted nor answered, so the expected number of moves covers real
        // steps alone.
        if (message->getPositionSteps() == 0) {
            return; // already there
        }
        ++moves;
        // Both channels must reach their thresholds. With 47 and 63, outputs of 50 and 60 move
        // nothing, while 50 and 70 add 20 to the counter. A negative thresholdA switches movement
        // off altogether; thresholdB has no such guard and must not be negative.
        if (thresholdA >= 0 && m_a.m_value >= static_cast<std::uint32_t>(thresholdA) &&
            m_b.m_value >= static_cast<std::uint32_t>(thresholdB)) {
            // 20 lies above both minimum counts in calibrationConfiguration, 1 and 10, so a single
            // move is enough to be detected.
            m_counter.m_value += 20;
        }
        if (answerMoves) {
            reportFeed();
        }
    }
    void onMsgFFYCalibrate(FFYI::CMsgFFYCalibrate*) override { reportFeed(); }
    void onMsgCCVCheckConditionSet(CCVI::CMsgCCVCheckConditionSet* message) override
    {
        ++checks;
        // The name is kept and nothing is sent, which leaves the calibration waiting in its
        // started state until the test stops it.
        if (conditionsOk < 0) {
            m_held.push_back(message->getConditionName());
            return;
        }
        // A held check is answered late, just before the next one, as fulfilled.
        for (const std::string& held : m_held) {
            CMsgCCVConditionSetResultSender::send(held, true);
        }
        // Emptied so that a late answer is sent once and not repeated at the following checks.
        m_held.clear();
        CMsgCCVConditionSetResultSender::send(message->getConditionName(), conditionsOk == 1);
    }
    void reportFeed()
    {
        // The first two values are left without content; the range from -480 to 480 steps is what
        // the calibration needs before it can move the feed.
        CMsgFFYWorkFeedStateChangedSender::send(PARI::CNullableValue<std::int32_t>(), PARI::CNullableValue<double>(),
                                                -480, 480, -6.0f, 6.0f, 0, 0.0f);
    }

    std::atomic<int> thresholdA{-1}; // below 0: the counter never moves
    std::atomic<int> thresholdB{0};
    std::atomic<int> conditionsOk{1}; // 1 valid, 0 not valid, -1 answered only at the next check
    std::atomic<bool> answerMoves{true};
    std::atomic<int> moves{0};
    std::atomic<int> checks{0};

private:
    std::vector<std::string> m_held; // the sets of the checks not answered yet
    CalibrationCounter& m_counter;
    CalibrationOutput<IOPI::IAnalogOutput>& m_a;
    CalibrationOutput<IOPI::IAnalogOutput>& m_b;
};

// Notes when the framework deletes it.
class CountedCalibration : public CButtonHoleCalibration {
public:
    // FwReactive is a virtual base, so the most derived class has to construct it itself; the call
    // inside CButtonHoleCalibration's constructor has no effect for this object.
    CountedCalibration(FwThread* thread, std::atomic<int>* deleted)
        : FwReactive(thread), CButtonHoleCalibration(thread), m_deleted(deleted)
    {
    }
    // The count belongs to the fixture and outlives the object, so it can be read after the
    // deletion.
    ~CountedCalibration() override { ++*m_deleted; }

private:
    std::atomic<int>* m_deleted;
};

using CalibrationStep = kvdtest::StepRecorder;

// Only the correction varies between tests. The other values are fixed, and the expected tick and
// move counts depend on them.
std::string calibrationConfiguration(std::int32_t correction)
{
    return "<root><LMSQel_CLMSQelConfiguration><SignalAdjustDelay>100</SignalAdjustDelay>"
           "<FilterCircuitEnable>1</FilterCircuitEnable><CalibrateStepperSinglePeriod>1500000</CalibrateStepperSinglePeriod>"
           "<CalibrateStepperMoveRepeater>8</CalibrateStepperMoveRepeater>"
           "<CalibratePreDetectMinCount>1</CalibratePreDetectMinCount>"
           "<CalibrateFineDetectMinCount>10</CalibrateFineDetectMinCount><CalibrationCorrection>" +
           std::to_string(correction) +
           "</CalibrationCorrection><Offset9mmCorrection>0</Offset9mmCorrection><StopDelayMs>0</StopDelayMs>"
           "</LMSQel_CLMSQelConfiguration></root>";
}

// Runs the calibration on the thread lms and the simulated machine on the thread driver, while the
// test body sends commands, ticks the clock and looks at the results. Access to the calibration's
// state goes through onLms or runOn, and settle lets the messages between both threads run out
// before anything is compared.
class ButtonHoleCalibration : public pfrtest::PersistenceFramework {
protected:
    void SetUp() override
    {
        pfrtest::PersistenceFramework::SetUp();
        // The bus has to be in place before a calibration is made, because that subscribes to it
        // and waits for the answers.
        THM::CThreadMGR::instance()->registerThreadOwner(&bus);
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        // The points are members of the fixture; the registry gets their addresses, so TearDown
        // has to take them out again.
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(LMSQel::CLengthMeasurementSystem::kCounterPoint, &counter);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(LMSQel::CSensitivityAdjust::kChannelAPoint, &channelA);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(LMSQel::CSensitivityAdjust::kChannelBPoint, &channelB);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(LMSQel::CSensitivityAdjust::kFilterPoint, &filter);
        // Stored parameters for the configuration to load.
        // MissingInputsFailTheModeEntryInsteadOfTheProcess replaces this set with a shorter one.
        store.putSet(LMSQel::CLMSQelConfiguration::kParameterSetName,
                     "<Element v=\"Parameter\"><ID>264</ID><Def>0</Def></Element>"
                     "<Element v=\"Parameter\"><ID>268</ID><Def>400</Def></Element>"
                     "<Element v=\"Parameter\"><ID>269</ID><Def>400</Def></Element>");
        lms = makeThread();
        driver = makeThread();
        // Made on the driver thread, and TearDown deletes it there as well.
        ASSERT_TRUE(
            runOn(driver, [this] { machine = std::make_unique<CalibrationMachine>(counter, channelA, channelB); }));
    }
    void TearDown() override
    {
        onLms([this] {
            // A calibration that was terminated has been deleted by the framework already, which
            // the count shows; deleting it again would be a double delete. It goes before the
            // sensitivity and configuration objects because it holds pointers to both.
            if (deleted == 0 && calibration != nullptr) {
                delete calibration;
            }
            sensitivity.reset();
            configuration.reset();
        });
        runOn(driver, [this] { machine.reset(); });
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&bus);
        pfrtest::PersistenceFramework::TearDown();
        for (const char* name :
             {LMSQel::CLengthMeasurementSystem::kCounterPoint, LMSQel::CSensitivityAdjust::kChannelAPoint,
              LMSQel::CSensitivityAdjust::kChannelBPoint, LMSQel::CSensitivityAdjust::kFilterPoint}) {
            IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(name);
        }
        // Comes last, after the points have been unregistered by name through the same instance.
        IOPI::IIOPointMGR::deleteInstance();
    }
    // A failed ASSERT leaves this helper alone, not the test that called it; the test goes on with
    // the failure recorded.
    void onLms(std::function<void()> function) { ASSERT_TRUE(runOn(lms, std::move(function))); }
    void settle()
    {
        // A message handled on one thread can cause an answer on the other, so draining each once
        // is not enough. Three rounds give a command, its answer and the reaction to it time to
        // pass.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(drain(lms, 2));
            ASSERT_TRUE(drain(driver, 2));
        }
    }
    // Makes and initialises the calibration; answers whether the initialisation kept its token
    // unfailed.
    bool create(std::int32_t correction = 0, bool withFeedState = true)
    {
        store.put(LMSQel::CLMSQelConfiguration::kClassName, calibrationConfiguration(correction));
        // Reported before the calibration exists, so that the feed's range is known at its start;
        // false leaves this out for the case without a range.
        if (withFeedState) {
            EXPECT_TRUE(runOn(driver, [this] { machine->reportFeed(); }));
        }
        CalibrationStep step;
        // Back to 0 for every new object, since state and TearDown take any other value to mean
        // that calibration is gone.
        deleted = 0;
        onLms([&] {
            configuration = std::make_unique<LMSQel::CLMSQelConfiguration>();
            sensitivity = std::make_unique<LMSQel::CSensitivityAdjust>();
            sensitivity->resolveRelations();
            calibration = new CountedCalibration(lms, &deleted);
            calibration->setRelations(configuration.get(), sensitivity.get());
            // The token refers to the local step. settle below lets the initialisation finish
            // before step is read and goes out of scope.
            calibration->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        });
        settle();
        return step.failed == 0;
    }
    void command(std::int32_t command)
    {
        // The settle afterwards makes the command's effects visible, so a test may check state or
        // responses directly after the call.
        calibration->onMsgSrcCommand(MSBI::CMsgSrcCommand(command));
        settle();
    }
    std::string state()
    {
        std::string name;
        // The count is looked at first, on the calibration's own thread, because the pointer is
        // dangling once the framework has deleted the object.
        EXPECT_TRUE(runOn(lms, [&] { name = deleted == 0 ? calibration->getActiveStateName() : "deleted"; }));
        return name;
    }
    Responses responsesSince(std::size_t before)
    {
        const Responses all = bus.responses();
        // With before = 2 and four responses in all, the last two are returned. The min keeps the
        // start inside the list when fewer have come than expected.
        return Responses(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
    }
    // Ticks until the bus has the count of responses, at most the ticks.
    bool runUntilResponses(std::size_t count, int ticks)
    {
        // The count is checked before each tick, so no time passes when the responses are already
        // there, and once more after the last tick. Single ticks with a settle between them let
        // the machine answer each move before the clock goes on.
        for (int i = 0; i < ticks; ++i) {
            if (bus.responses().size() >= count) {
                return true;
            }
            tick(1);
            settle();
        }
        return bus.responses().size() >= count;
    }

    CalibrationBus bus;
    CalibrationCounter counter;
    CalibrationOutput<IOPI::IAnalogOutput> channelA, channelB;
    CalibrationOutput<IOPI::IDigitalOutput> filter;
    FwThread* lms = nullptr;
    FwThread* driver = nullptr;
    std::unique_ptr<CalibrationMachine> machine;
    std::unique_ptr<LMSQel::CLMSQelConfiguration> configuration;
    std::unique_ptr<LMSQel::CSensitivityAdjust> sensitivity;
    CButtonHoleCalibration* calibration = nullptr;
    std::atomic<int> deleted{0};
};

TEST_F(ButtonHoleCalibration, FindsEachChannelsThresholdAndStoresItCorrected)
{
    struct Case {
        int thresholdA, thresholdB, correction;
        std::uint32_t storedA, storedB;
    };
    // In the last row 47 - 50 gives -3, which as an unsigned number is far above 220 and so is
    // held at 220, while 63 - 50 gives a plain 13. In the row before it 215 + 10 = 225 is cut to
    // 220 and 200 + 10 stays 210.
    const Case cases[] = {
        {47, 63, 0, 47, 63},      // stored as found
        {47, 63, 5, 52, 68},      // the correction added
        {20, 20, 0, 20, 20},      // the very first move registers: the adjust starts at 30
        {200, 215, 10, 210, 220}, // 225 is held at 220
        {47, 63, -50, 220, 13},   // below 0 as an unsigned sum counts as 220 or more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.thresholdA) + "/" + std::to_string(c.thresholdB) + " +" +
                     std::to_string(c.correction));
        machine->thresholdA = c.thresholdA;
        machine->thresholdB = c.thresholdB;
        ASSERT_TRUE(create(c.correction));
        // The bus keeps the responses of all cases, so each case compares just those that came
        // after this point.
        const std::size_t before = bus.responses().size();
        command(MSBI::CMsgSrcCommand::eStart);
        // Two responses are awaited, running and then the result; 2000 ticks are merely an upper
        // limit for a run that hangs.
        ASSERT_TRUE(runUntilResponses(before + 2, 2000));
        EXPECT_EQ(responsesSince(before), (Responses{kRunning, kPassed}));
        EXPECT_EQ(calibration->getThresholdA(), c.storedA);
        EXPECT_EQ(calibration->getThresholdB(), c.storedB);
        // The outputs must carry the corrected values as well, not the last ones tried during the
        // search.
        EXPECT_EQ(channelA.m_value.load(), c.storedA);
        EXPECT_EQ(channelB.m_value.load(), c.storedB);
        EXPECT_EQ(state(), "idle");
        EXPECT_EQ(filter.m_value.load(), 0u) << "the filter is off whenever the calibration is idle";
        onLms([this] {
            // Deleted on its own thread and set to null, so that TearDown finds nothing left to
            // delete; the next case makes a new one.
            delete calibration;
            calibration = nullptr;
        });
    }
}

TEST_F(ButtonHoleCalibration, ACounterThatNeverMovesFailsASecondAfterTheLastSweep)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    ASSERT_TRUE(create());
    command(MSBI::CMsgSrcCommand::eStart);
    // thresholdA is still -1, so no move changes the counter and every sweep runs to its end. The
    // loop stops at the first tick that shows the final state, from which the waiting time below
    // is counted.
    for (int i = 0; i < 3000 && state() != "ROOT_calibrating"; ++i) {
        tick(1);
        settle();
    }
    ASSERT_EQ(state(), "ROOT_calibrating");
    // Five sweeps of twelve moves (20 to 240), then the one more step of a failed evaluation.
    EXPECT_EQ(machine->moves.load(), 5 * 12 + 1);
    EXPECT_EQ(bus.responses(), Responses{kRunning});
    // No result may come in the first 98 ticks; it is then due within the next 5. Together the two
    // checks hold the delay between 99 and 103 ticks.
    tick(98);
    settle();
    EXPECT_EQ(bus.responses(), Responses{kRunning});
    ASSERT_TRUE(runUntilResponses(2, 5));
    EXPECT_EQ(bus.responses(), (Responses{kRunning, kFailed}));
    EXPECT_EQ(state(), "idle");
    EXPECT_NE(trace.text().find("no LMS Signal detected"), std::string::npos);
}

TEST_F(ButtonHoleCalibration, StartsThatAreStoppedOrRefusedEndInIdle)
{
    struct Case {
        const char* name;
        int conditionsOk;
        bool stop;
        Responses responses;
    };
    const Case cases[] = {
        {"stopped before the conditions", -1, true, {kFailed}},
        // The stopped start's check is answered late, fulfilled, ahead of this start's answer: it
        // decides nothing.
        {"conditions not fulfilled", 0, false, {}},
    };
    // One calibration serves both cases, and their order matters: the check held in the first is
    // answered during the second.
    ASSERT_TRUE(create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine->conditionsOk = c.conditionsOk;
        const std::size_t before = bus.responses().size();
        command(MSBI::CMsgSrcCommand::eStart);
        // Without an answer to the condition check the calibration stays in started; a refusal
        // takes it back to idle at once and without any response.
        EXPECT_EQ(state(), c.conditionsOk < 0 ? "started" : "idle");
        if (c.stop) {
            command(MSBI::CMsgSrcCommand::eStop);
        }
        EXPECT_EQ(state(), "idle");
        EXPECT_EQ(responsesSince(before), c.responses);
    }
    // Once running, a stop is ignored and the run ends by itself.
    machine->conditionsOk = 1;
    machine->thresholdA = 47;
    machine->thresholdB = 63;
    command(MSBI::CMsgSrcCommand::eStart);
    // Had the stop been obeyed, a second kFailed would appear in the list compared at the end.
    command(MSBI::CMsgSrcCommand::eStop);
    EXPECT_EQ(state(), "waitForFFYInitialization");
    // Three in all: kFailed from the stopped case above, then kRunning and kPassed from this run.
    // The refused case has sent nothing.
    ASSERT_TRUE(runUntilResponses(3, 2000));
    EXPECT_EQ(bus.responses(), (Responses{kFailed, kRunning, kPassed}));
}

TEST_F(ButtonHoleCalibration, MachineFaultsEndTheTestAsFailedInsteadOfTheProcess)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* error;
    };
    // The case without a feed range has to stay first, as create leaves the feed's report out for
    // the first case alone.
    const Case cases[] = {
        {"no feed range", [] {}, "the fabric feed has reported no range"},
        {"result not stored", [this] { store.refuseStores = true; }, "LMS Adjustment-Values not stored"},
        {"counter unreadable", [this] { counter.m_readable = false; }, "the counter cannot be read"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine->thresholdA = 47;
        machine->thresholdB = 63;
        // Arranged before create, so the fault is present from the calibration's first step on.
        c.arrange();
        ASSERT_TRUE(create(0, !first));
        first = false;
        const std::size_t before = bus.responses().size();
        command(MSBI::CMsgSrcCommand::eStart);
        // Waits for kFailed and not for a number of responses, because a fault may come before or
        // after kRunning. The size is compared as well, since the last entry is still the kFailed
        // of the previous case until a new response arrives.
        for (int i = 0; i < 2000 && (bus.responses().size() == before || bus.responses().back() != kFailed); ++i) {
            tick(1);
            settle();
        }
        ASSERT_GT(bus.responses().size(), before);
        EXPECT_EQ(bus.responses().back(), kFailed);
        const Responses responses = responsesSince(before);
        // A run that fails must not have reported a pass on the way.
        EXPECT_EQ(std::count(responses.begin(), responses.end(), kPassed), 0);
        EXPECT_EQ(state(), "idle");
        EXPECT_NE(trace.text().find(c.error), std::string::npos) << c.error;
        // Both switches are put back for every case, whichever was used, so that the next one
        // meets a single fault.
        store.refuseStores = false;
        counter.m_readable = true;
        onLms([this] {
            delete calibration;
            calibration = nullptr;
        });
    }
}

TEST_F(ButtonHoleCalibration, AModeChangeEndsItFromAnyStateOnceTheBusHasLetItGo)
{
    struct Case {
        const char* name;
        bool start;
        bool busAnswer;
    };
    const Case cases[] = {
        {"idle", false, true},
        {"running", true, true},
        {"bus did not know it", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine->thresholdA = 47;
        machine->thresholdB = 63;
        // With false the bus answers that it did not know the subscriber; the calibration has to
        // end all the same instead of waiting for a better answer.
        bus.unsubscribeAnswer = c.busAnswer;
        ASSERT_TRUE(create());
        if (c.start) {
            command(MSBI::CMsgSrcCommand::eStart);
            // Gives the run time to leave its first steps, so that the end comes in the middle of
            // the work.
            tick(100);
            settle();
            ASSERT_NE(state(), "idle");
        }
        const int unsubscriptions = bus.unsubscriptions.load();
        CalibrationStep modeChange;
        // modeChange has to live until settle is through, because the token reports to it from the
        // calibration's thread.
        onLms([&] { calibration->terminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&modeChange))); });
        settle();
        EXPECT_EQ(bus.unsubscriptions.load(), unsubscriptions + 1);
        EXPECT_EQ(deleted.load(), 1);
        // Exactly one confirmation: none would block the mode change.
        EXPECT_EQ(modeChange.done.load(), 1);
        const int moves = machine->moves.load();
        // Long enough for a timer that was left running to cause another move, which the count
        // would show.
        tick(200);
        settle();
        EXPECT_EQ(machine->moves.load(), moves) << "nothing moves after the end";
        // The framework has deleted the object, so the pointer is dropped without a delete.
        calibration = nullptr;
    }
}

} // namespace

namespace {

// The manager's sub-mode 90 on its own thread: it makes a calibration, ends a running one before
// making the next, leaves it alone in other sub-modes and ends it at a mode change.
TEST_F(ButtonHoleCalibration, SubMode90StartsACalibrationAndAModeChangeEndsIt)
{
    store.put(LMSQel::CLMSQelConfiguration::kClassName, calibrationConfiguration(0));
    LMSQel::CLengthMeasurementSystemMGR manager;
    // The manager brings its own thread, and the calls to it below run there through runOn, as
    // they would in the machine.
    THM::CThreadMGR::instance()->registerThreadOwner(&manager);
    FwThread* own = manager.getThread();
    ASSERT_NE(own, nullptr);
    CalibrationStep step;
    // All tokens report to the same step, so later checks compare its count with an earlier one
    // and not with a fixed number.
    const auto token = [&step] { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)); };
    LMSQel::CButtonHoleCalibration* first = nullptr;
    ASSERT_TRUE(runOn(own, [&] {
        manager.doCreateSubSystem();
        EXPECT_TRUE(manager.doReadConfiguration());
        // Run here without doInitialize: the sub-mode handling needs the configuration and
        // sensitivity objects, not an initialised statechart.
        manager.doResolveRelations();
        manager.onEnterRunMode(SYMI::eService, 5, token());
        EXPECT_EQ(manager.getCalibration(), nullptr);
        // Uses the sewing mode where the later calls use service, which shows that the sub-mode
        // alone decides.
        manager.onEnterRunMode(SYMI::eSewing, LMSQel::CLengthMeasurementSystemMGR::kCalibrationButtonholeSubMode,
                               token());
        first = manager.getCalibration();
    }));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(drain(own));

    struct Case {
        std::int32_t subMode;
        bool replaced;
    };
    // Sub-mode 3 comes first and must leave the running calibration in place; sub-mode 90 after it
    // then has one to replace.
    for (const Case& c :
         {Case{3, false}, Case{LMSQel::CLengthMeasurementSystemMGR::kCalibrationButtonholeSubMode, true}}) {
        SCOPED_TRACE(c.subMode);
        const int unsubscriptions = bus.unsubscriptions.load();
        LMSQel::CButtonHoleCalibration* before = nullptr;
        LMSQel::CButtonHoleCalibration* after = nullptr;
        ASSERT_TRUE(runOn(own, [&] {
            before = manager.getCalibration();
            manager.onEnterRunMode(SYMI::eService, c.subMode, token());
            after = manager.getCalibration();
        }));
        ASSERT_TRUE(drain(own));
        EXPECT_EQ(after != before, c.replaced);
        EXPECT_NE(after, nullptr);
        // A replaced calibration unsubscribes from the bus once, so the count shows that the old
        // one was really ended and not merely forgotten.
        EXPECT_EQ(bus.unsubscriptions.load(), unsubscriptions + (c.replaced ? 1 : 0));
    }

    const int unsubscriptions = bus.unsubscriptions.load();
    // Taken after the earlier tokens have been handled, so the check below sees the confirmation
    // of this mode change alone.
    const int confirmed = step.done.load();
    ASSERT_TRUE(runOn(own, [&] {
        manager.doPrepareModeChange(token());
        EXPECT_EQ(manager.getCalibration(), nullptr);
    }));
    ASSERT_TRUE(drain(own));
    EXPECT_EQ(bus.unsubscriptions.load(), unsubscriptions + 1);
    EXPECT_EQ(step.done.load(), confirmed + 1) << "the mode change is confirmed once the calibration took it";
    // Ends the objects on the manager's thread, before the manager is unregistered and leaves
    // scope.
    ASSERT_TRUE(runOn(own, [&] { manager.doTerminate(); }));
    THM::CThreadMGR::instance()->unregisterThreadOwner(&manager);
}

} // namespace

namespace {

// Stored values and points are outside input: each missing one fails the mode entry through its
// token, with an Error trace, and the calibration still stands in idle.
TEST_F(ButtonHoleCalibration, MissingInputsFailTheModeEntryInsteadOfTheProcess)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* error;
    };
    // The reduced parameter set stays stored during the second case, so the failed token alone
    // would not tell the two apart; the text looked for in the trace does. The counter's other
    // name is not registered either, so removing this one leaves no counter at all.
    const Case cases[] = {
        {"sensitivity without value",
         [this] {
             store.putSet(LMSQel::CLMSQelConfiguration::kParameterSetName,
                          "<Element v=\"Parameter\"><ID>268</ID><Def>400</Def></Element>");
         },
         "a calibrated sensitivity has no value"},
        {"no counter",
         [] { IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(LMSQel::CLengthMeasurementSystem::kCounterPoint); },
         "is missing or cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_FALSE(create());
        // The object stays usable after a failed initialisation: it still answers its state and
        // can be deleted in the normal way.
        EXPECT_EQ(state(), "idle");
        EXPECT_NE(trace.text().find(c.error), std::string::npos) << c.error;
        onLms([this] {
            delete calibration;
            calibration = nullptr;
        });
    }
    // Puts the counter back, so that TearDown finds all four points registered, as SetUp left
    // them.
    IOPI::IIOPointMGR::getInstance()->registerIOPoint(LMSQel::CLengthMeasurementSystem::kCounterPoint, &counter);
}

} // namespace
