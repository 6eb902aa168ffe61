// The upper-shaft safety circuit on its thread with fake inputs and clock outputs and the manual
// tick: the key sense that activates it when the hardware enables the motor, the time-out without
// a hold, the retrigger by a new key sense, the drive's hold and release, the motor input dropping,
// the fatal error, the clock pulses of the mono-flop (also a stop within its first 10 ms), the
// inputs and outputs that are missing.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/USSI/CMsgUSSSet.h"
#include "drives/USSI/CMsgUSSState.h"
#include "drives/USSZB2/CUpperShaftSecurity.h"
#include "drives/testsupport/SettableInputs.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using USSZB2::CUpperShaftSecurity;
using MonoFlop = CUpperShaftSecurity::CTriggerMonoFlop;
using Sent = std::vector<bool>;

using UssTestInput = drivetest::SettableDigitalInput;

// Keeps each write with the machine time (in ticks) at which it came.
class UssTestClock : public IOPI::IDigitalOutput {
public:
    // Keeps a reference to the tick counter, not a copy, so a write is stamped with the tick
    // current at that moment; the counter must outlive the clock.
    explicit UssTestClock(const std::atomic<std::uint32_t>& now) : m_now(now) {}
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 1; }
    std::uint32_t getRangeMin() override { return 0; }
    void setValue(std::uint32_t value) override
    {
        // The circuit writes on its own thread while the test takes the writes on another, so both
        // sides lock.
        std::lock_guard lock(m_mutex);
        m_writes.emplace_back(m_now.load(), value);
    }
    // The ticks at which a pulse (ten writes of 1, then one of 0) ended; false when the writes
    // are no whole pulses.
    bool takePulses(std::vector<std::uint32_t>& ends)
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> writes;
        {
            std::lock_guard lock(m_mutex);
            // The swap empties the record, so the next call judges only writes that came after
            // this one, and the parsing below needs no lock.
            writes.swap(m_writes);
        }
        std::size_t ones = 0;
        for (const auto& [tick, value] : writes) {
            if (value != 0) {
                ++ones;
                continue;
            }
            // Ten 1s and then a 0 at tick 3 append 3 to ends. A 0 with no 1 before it, such as the
            // low level written at the start, is accepted and adds nothing; three 1s and then a 0
            // are a broken pulse. The ends are appended without clearing, so a caller can collect
            // two clocks in one vector.
            if (ones == MonoFlop::kPulseRepetitions) {
                ends.push_back(tick);
            } else if (ones != 0) {
                return false;
            }
            ones = 0;
        }
        // 1s left over without their closing 0 mean that the record stops inside a pulse.
        return ones == 0;
    }

private:
    const std::atomic<std::uint32_t>& m_now;
    std::mutex m_mutex;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_writes;
};

class UssStateListener : public USSI::CMsgUSSState::CMsgUSSStateReceiver {
public:
    void onMsgUSSState(USSI::CMsgUSSState* message) override
    {
        std::lock_guard lock(m_mutex);
        m_sent.push_back(message->getActive());
    }
    Sent take()
    {
        std::lock_guard lock(m_mutex);
        // Leaves an empty list behind, so a check sees just the messages since the previous take;
        // an expected Sent{} means that nothing new was sent.
        return std::exchange(m_sent, {});
    }

private:
    std::mutex m_mutex;
    Sent m_sent;
};

using UssStep = kvdtest::StepRecorder;

class UpperShaftSecurity : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        // The point manager must be set before registerAll, which reaches it through points().
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        registerAll();
        uss = makeThread();
        drive = makeThread();
        // The listener and the hold's sender are made on the drive's thread, and TearDown destroys
        // them there too.
        ASSERT_TRUE(runOn(drive, [this] {
            listener = std::make_unique<UssStateListener>();
            hold = std::make_unique<USSI::CMsgUSSSet::CMsgUSSSetSender>();
        }));
    }
    void TearDown() override
    {
        // The circuit goes first, while its threads still run and its points are still registered;
        // the points and their manager go last, when nothing made by the test uses them any more.
        stopCircuit();
        ASSERT_TRUE(runOn(drive, [this] {
            listener.reset();
            hold.reset();
        }));
        cmditest::Framework::TearDown();
        for (const char* name : kPoints) {
            points()->unregisterIOPoint(name);
        }
        IOPI::IIOPointMGR::deleteInstance();
    }
    static IOPI::IIOPointMGR* points() { return IOPI::IIOPointMGR::getInstance(); }

    // The names that TearDown unregisters; the list has to match registerAll, so a point added
    // there belongs here too.
    static constexpr const char* kPoints[] = {CUpperShaftSecurity::kKeyInput, CUpperShaftSecurity::kFootControlInput,
                                              CUpperShaftSecurity::kMainMotorInput, MonoFlop::kFlipflopClock,
                                              MonoFlop::kMonoflopClock};
    void registerAll()
    {
        points()->registerIOPoint(CUpperShaftSecurity::kKeyInput, &key);
        points()->registerIOPoint(CUpperShaftSecurity::kFootControlInput, &footControl);
        points()->registerIOPoint(CUpperShaftSecurity::kMainMotorInput, &mainMotor);
        points()->registerIOPoint(MonoFlop::kFlipflopClock, &flipflopClock);
        points()->registerIOPoint(MonoFlop::kMonoflopClock, &monoflopClock);
    }

    void settle()
    {
        // The circuit's thread is drained first because its work sends the state messages that the
        // listener takes on the drive's thread; in the other order a message could still be under
        // way when the test looks.
        ASSERT_TRUE(drain(uss, 4));
        ASSERT_TRUE(drain(drive, 2));
    }
    void wait(std::uint32_t ms)
    {
        // One tick stands for 10 ms, so wait(20) makes two ticks, and a remainder is dropped: 15
        // would make one.
        for (std::uint32_t i = 0; i < ms / 10; ++i) {
            // Counted up before the tick is given, so that clock writes caused by the tick carry
            // its number.
            ++now;
            tick(1);
            // Drained after each tick, so that a wait the circuit starts in answer to one tick is
            // running before the next one comes.
            ASSERT_TRUE(drain(uss, 2));
        }
        settle();
    }
    // Builds, wires and starts the circuit; whether its outputs were found.
    bool startCircuit()
    {
        bool resolved = false;
        // The result goes through ran because ASSERT_TRUE returns without a value and so cannot
        // stand in a function that returns bool.
        ran(runOn(uss, [&] {
            circuit = std::make_unique<CUpperShaftSecurity>(uss);
            resolved = circuit->resolveRelations();
            // A circuit whose wiring failed is kept but not initialised; stopCircuit still
            // deinitialises and destroys it.
            if (resolved) {
                SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&initialised));
                circuit->initialize(token);
            }
        }));
        settle();
        return resolved;
    }
    void stopCircuit()
    {
        // Makes a second call harmless: TearDown calls this also after a test that has stopped its
        // circuit or has not started one.
        if (circuit == nullptr) {
            return;
        }
        UssStep ended;
        ASSERT_TRUE(runOn(uss, [&] {
            SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&ended));
            circuit->deinitialize(token);
        }));
        // Deinitialising may need further work on the threads, so they are settled before the
        // circuit is destroyed, again on its own thread.
        settle();
        ASSERT_TRUE(runOn(uss, [this] { circuit.reset(); }));
    }
    CUpperShaftSecurity::EState state()
    {
        CUpperShaftSecurity::EState result = CUpperShaftSecurity::ROOT;
        // The state is read on the circuit's thread, so the read cannot fall into the middle of a
        // transition. If the thread does not run it, the expectation fails and ROOT is returned.
        EXPECT_TRUE(runOn(uss, [&] { result = circuit->getState(); }));
        return result;
    }
    MonoFlop::EState monoFlopState()
    {
        MonoFlop::EState result = MonoFlop::eNone;
        EXPECT_TRUE(runOn(uss, [&] { result = circuit->getMonoFlop()->getState(); }));
        return result;
    }
    void driveHolds(bool on)
    {
        ASSERT_TRUE(runOn(drive, [this, on] { hold->send(on); }));
        settle();
    }
    // A key sense (the key pressed, taken by the next poll), released again 20 ms later.
    void keySense()
    {
        key.level = 1;
        wait(20);
        key.level = 0;
        wait(20);
    }
    // Started and made active by a key sense with the motor enabled; the circuit's messages taken.
    void activated()
    {
        mainMotor.level = 1;
        ASSERT_TRUE(startCircuit());
        keySense();
        // The press is taken at 20 ms and the 80 ms wait ends at 100 ms; keySense has used 40 of
        // them, so 60 remain. The circuit has thus just become active when this returns, and the
        // tests count their times from here.
        wait(60);
        ASSERT_EQ(state(), CUpperShaftSecurity::activate);
        listener->take();
    }

    static bool ran(bool done)
    {
        EXPECT_TRUE(done) << "the circuit's thread did not run the set-up";
        return done;
    }

    // Declared before the two clocks, which are initialised with a reference to it; atomic because
    // the test's thread counts it up while the circuit's thread reads it in setValue.
    std::atomic<std::uint32_t> now{0};
    UssTestInput key;
    UssTestInput footControl;
    UssTestInput mainMotor;
    UssTestClock flipflopClock{now};
    UssTestClock monoflopClock{now};
    FwThread* uss = nullptr;
    FwThread* drive = nullptr;
    // The confirmation token of the start points to this recorder, so it is a member and outlives
    // startCircuit.
    UssStep initialised;
    std::unique_ptr<UssStateListener> listener;
    std::unique_ptr<USSI::CMsgUSSSet::CMsgUSSSetSender> hold;
    std::unique_ptr<CUpperShaftSecurity> circuit;
};

TEST_F(UpperShaftSecurity, AKeySenseWithTheMotorEnabledActivatesAfter80MsAndFallsBackAfter2000)
{
    mainMotor.level = 1;
    ASSERT_TRUE(startCircuit());
    EXPECT_FALSE(initialised.failed);
    EXPECT_EQ(listener->take(), Sent{false}) << "the start says inactive";
    // The foot control and the key go through the same sequence, since either counts as a key
    // sense. The second round also shows that the circuit can be activated again after a time-out.
    for (UssTestInput* sense : {&footControl, &key}) {
        SCOPED_TRACE(sense == &key ? "key" : "foot control");
        sense->level = 1;
        wait(20); // the poll takes it
        // 70 ms after the sense the circuit still waits; the next 10 ms complete the 80.
        wait(70);
        EXPECT_EQ(listener->take(), Sent{});
        EXPECT_EQ(state(), CUpperShaftSecurity::waitCTL);
        wait(10);
        EXPECT_EQ(listener->take(), Sent{true});
        sense->level = 0;
        // Counted from the activation, nothing may come up to 1900 ms, and the fall back must have
        // come by 2000 ms.
        wait(1900);
        EXPECT_EQ(listener->take(), Sent{}) << "a key release changes nothing";
        wait(100);
        EXPECT_EQ(listener->take(), Sent{false});
        EXPECT_EQ(state(), CUpperShaftSecurity::inaktiv);
        EXPECT_EQ(monoFlopState(), MonoFlop::eIdle);
    }
}

TEST_F(UpperShaftSecurity, AKeySenseWithTheMotorDisabledStopsTheTriggerSilently)
{
    ASSERT_TRUE(startCircuit());
    listener->take();
    key.level = 1;
    wait(20);
    EXPECT_NE(monoFlopState(), MonoFlop::eIdle) << "the trigger runs";
    // This reaches the end of the 80 ms wait. With the motor input off the circuit goes back
    // without a message, because it has not reported itself active.
    wait(80);
    EXPECT_EQ(listener->take(), Sent{});
    EXPECT_EQ(state(), CUpperShaftSecurity::inaktiv);
    EXPECT_EQ(monoFlopState(), MonoFlop::eIdle);
}

TEST_F(UpperShaftSecurity, ANewKeySenseRestartsTheTimeOut)
{
    activated();
    wait(1800);
    keySense(); // sensed at 1820 ms
    // Ends 3740 ms after the activation: well past the first time-out at 2000, but only 1920 ms
    // after the new sense. The next 120 ms make it 2040 and so pass the restarted time-out.
    wait(1900);
    EXPECT_EQ(listener->take(), Sent{});
    wait(120);
    EXPECT_EQ(listener->take(), Sent{false});
}

TEST_F(UpperShaftSecurity, TheDrivesHoldKeepsItActiveAndAKeySenseAfterTheReleaseReturnsToActivate)
{
    activated();
    driveHolds(true);
    EXPECT_EQ(state(), CUpperShaftSecurity::hold);
    wait(5000);
    EXPECT_EQ(listener->take(), Sent{}) << "no time-out while held";
    driveHolds(false);
    EXPECT_EQ(state(), CUpperShaftSecurity::waitRetrigger);
    // The new key sense comes 320 ms after the release, inside the 500 ms that waitRetrigger
    // lasts.
    wait(300);
    keySense();
    EXPECT_EQ(state(), CUpperShaftSecurity::activate);

    // Released again without a key sense: inactive after 500 ms.
    driveHolds(true);
    driveHolds(false);
    // 490 ms lie just below the 500 ms limit and the 20 ms after them just above it, so the two
    // checks enclose it.
    wait(490);
    EXPECT_EQ(listener->take(), Sent{});
    wait(20);
    EXPECT_EQ(listener->take(), Sent{false});
    EXPECT_EQ(state(), CUpperShaftSecurity::inaktiv);
    EXPECT_EQ(monoFlopState(), MonoFlop::eIdle);
}

TEST_F(UpperShaftSecurity, TheMotorInputDroppingInAnyActiveStateEndsItAtOnce)
{
    for (CUpperShaftSecurity::EState substate :
         {CUpperShaftSecurity::activate, CUpperShaftSecurity::hold, CUpperShaftSecurity::waitRetrigger}) {
        SCOPED_TRACE(substate);
        // Ends the circuit of the previous round; in the first round there is none and the call
        // returns at once.
        stopCircuit();
        // The hold round leaves the sender at true. Without this reset the next driveHolds(true)
        // would be no change, nothing would be sent and the circuit would stay in activate. It is
        // done while no circuit exists, so none reacts to it.
        driveHolds(false); // the sender sends only changes of the hold
        activated();
        if (substate != CUpperShaftSecurity::activate) {
            driveHolds(true);
        }
        if (substate == CUpperShaftSecurity::waitRetrigger) {
            driveHolds(false);
        }
        ASSERT_EQ(state(), substate);
        mainMotor.level = 0;
        // Two ticks let the poll take the new level, far less than either time-out, so the end
        // seen below comes from the motor input.
        wait(20);
        EXPECT_EQ(listener->take(), Sent{false});
        EXPECT_EQ(state(), CUpperShaftSecurity::inaktiv);
        EXPECT_EQ(monoFlopState(), MonoFlop::eIdle);
        mainMotor.level = 1;
        wait(20);
        EXPECT_EQ(state(), CUpperShaftSecurity::inaktiv) << "the motor input rising changes nothing";
    }
}

TEST_F(UpperShaftSecurity, AfterAFatalErrorItIgnoresEveryInputAndMessage)
{
    activated();
    // Made before the fatal error, so that the trace it writes is captured.
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    ASSERT_TRUE(runOn(uss, [this] { circuit->onFatalError(); }));
    settle();
    EXPECT_EQ(listener->take(), Sent{false});
    EXPECT_EQ(state(), CUpperShaftSecurity::threadFailed);
    EXPECT_EQ(monoFlopState(), MonoFlop::eIdle);
    EXPECT_NE(traces.text().find("SW Failure - No Retrigger possible"), std::string::npos) << traces.text();
    keySense();
    driveHolds(true);
    mainMotor.level = 0;
    // Longer than both the 2000 ms and the 500 ms time-out, so a timer left running would show
    // itself here.
    wait(3000);
    EXPECT_EQ(listener->take(), Sent{});
    EXPECT_EQ(state(), CUpperShaftSecurity::threadFailed);
}

TEST_F(UpperShaftSecurity, TheMonoFlopClocksTheFlipFlopOnceAndRetriggersEvery20Ms)
{
    mainMotor.level = 1;
    ASSERT_TRUE(startCircuit());
    std::vector<std::uint32_t> ends;
    ASSERT_TRUE(monoflopClock.takePulses(ends));
    ASSERT_TRUE(flipflopClock.takePulses(ends));
    EXPECT_TRUE(ends.empty()) << "the start writes each clock low once";

    key.level = 1;
    wait(20); // the key sense comes at tick 2
    // Stops at tick 8, before the 80 ms wait that began at tick 2 ends at tick 10, so the expected
    // pulses all fall into waitCTL.
    wait(60);
    std::vector<std::uint32_t> mono;
    std::vector<std::uint32_t> flip;
    ASSERT_TRUE(monoflopClock.takePulses(mono));
    ASSERT_TRUE(flipflopClock.takePulses(flip));
    // At once, then (after the two 5 ms waits, each on the next tick) at the start of the
    // retrigger and every 20 ms after it.
    EXPECT_EQ(mono, (std::vector<std::uint32_t>{2, 4, 6, 8}));
    EXPECT_EQ(flip, (std::vector<std::uint32_t>{3}));
}

TEST_F(UpperShaftSecurity, AStopWithinTheFirst10MsEndsThePulses)
{
    ASSERT_TRUE(startCircuit());
    // Start and stop run in one call on the circuit's thread, so no timer message can be handled
    // between them.
    ASSERT_TRUE(runOn(uss, [this] {
        circuit->getMonoFlop()->startTrigger();
        circuit->getMonoFlop()->stopTrigger();
    }));
    settle();
    EXPECT_EQ(monoFlopState(), MonoFlop::eIdle);
    ASSERT_TRUE(runOn(uss, [this] { circuit->getMonoFlop()->startTrigger(); }));
    // One tick ends the first 5 ms wait: the flip-flop has been clocked and the second wait is
    // running when the stop comes.
    wait(10);
    EXPECT_EQ(monoFlopState(), MonoFlop::eWaitFFStart2);
    ASSERT_TRUE(runOn(uss, [this] { circuit->getMonoFlop()->stopTrigger(); }));
    settle();
    EXPECT_EQ(monoFlopState(), MonoFlop::eIdle);
    std::vector<std::uint32_t> ends;
    ASSERT_TRUE(monoflopClock.takePulses(ends));
    ASSERT_TRUE(flipflopClock.takePulses(ends));
    // The mono-flop's ends are taken first, 0 and 0 for the two starts, and the flip-flop's 1 is
    // appended after them.
    EXPECT_EQ(ends, (std::vector<std::uint32_t>{0, 0, 1})) << "two starts, one flip-flop pulse before the second stop";
    wait(200);
    std::vector<std::uint32_t> later;
    ASSERT_TRUE(monoflopClock.takePulses(later));
    ASSERT_TRUE(flipflopClock.takePulses(later));
    EXPECT_EQ(later, std::vector<std::uint32_t>{}) << "no pulse after the stop";
}

TEST_F(UpperShaftSecurity, AMissingInputIsAWarningAndReadsOne)
{
    points()->unregisterIOPoint(CUpperShaftSecurity::kMainMotorInput);
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    ASSERT_TRUE(startCircuit());
    EXPECT_FALSE(initialised.failed);
    EXPECT_NE(traces.text().find("USS/Warning"), std::string::npos) << traces.text();
    EXPECT_NE(traces.text().find(CUpperShaftSecurity::kMainMotorInput), std::string::npos) << traces.text();
    listener->take();
    // The main-motor input counts as on: a key sense activates the circuit.
    keySense();
    wait(60);
    EXPECT_EQ(listener->take(), Sent{true});
    // Registered again so that TearDown finds the full set of names.
    points()->registerIOPoint(CUpperShaftSecurity::kMainMotorInput, &mainMotor);
}

TEST_F(UpperShaftSecurity, TheFactoryConfigurationReadsWithEveryKey)
{
    const std::string text =
        kvdtest::factoryFileText(std::string("V/Config/Machine/USS/") + CUpperShaftSecurity::kClassName + "1.xml");
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(runOn(uss, [&] {
        CUpperShaftSecurity stored(uss);
        EXPECT_TRUE(cmditest::readScriptForm(stored, text));
        std::string cut = text;
        // Cuts from one start tag to the other, which removes the TimeOutUSS element; this relies
        // on TimeOutUSS standing before TimeWaitCtlMs in the file.
        cut.erase(cut.find("<TimeOutUSS>"), cut.find("<TimeWaitCtlMs>") - cut.find("<TimeOutUSS>"));
        EXPECT_FALSE(cmditest::readScriptForm(stored, cut)) << "every key is mandatory";
    }));
}

// The start/stop key is the circuit's key sense, and the manual speed sensor starts the shaft only
// after the key has been held for its hold time; the drive then asks the circuit to hold. The
// factory time-out after a key sense must outlast that hold by a margin for the start's way to the
// drive, or the circuit falls back as the shaft starts (with both at 2000 ms it did, every time).
TEST(UpperShaftSecurityFactory, TheTimeOutAfterAKeySenseOutlastsTheStartKeysHoldTimes)
{
    const auto value = [](const std::string& text, const std::string& key) {
        const std::size_t at = text.find("<" + key + ">");
        // Skips the name and its two angle brackets, 12 characters for TimeOutUSS; stol then reads
        // the digits and stops at the closing tag. A missing key gives -1, which the checks for a
        // value above 0 catch.
        return at == std::string::npos ? -1L : std::stol(text.substr(at + key.size() + 2));
    };
    const std::string circuit =
        kvdtest::factoryFileText(std::string("V/Config/Machine/USS/") + CUpperShaftSecurity::kClassName + "1.xml");
    const std::string sensor = kvdtest::factoryFileText("V/Config/Machine/MSS/MSS_ManualSpeedSensor1.xml");
    const long timeOut = value(circuit, "TimeOutUSS");
    ASSERT_GT(timeOut, 0);
    for (const char* hold : {"WaitButtonStartMs", "WaitButtonStartEmbMs"}) {
        SCOPED_TRACE(hold);
        ASSERT_GT(value(sensor, hold), 0);
        // The margin is 1000 ms: a hold time of 2000 asks for a time-out of at least 3000.
        EXPECT_GE(timeOut, value(sensor, hold) + 1000);
    }
}

TEST_F(UpperShaftSecurity, AMissingClockOutputFailsTheWiring)
{
    // The key input is the counter-example: when it is missing the wiring still succeeds, unlike
    // with the two clocks.
    for (const char* missing : {MonoFlop::kFlipflopClock, MonoFlop::kMonoflopClock, CUpperShaftSecurity::kKeyInput}) {
        SCOPED_TRACE(missing);
        points()->unregisterIOPoint(missing);
        // An input in the place of the output is no digital output either.
        const bool output = std::string(missing).rfind("do", 0) == 0;
        if (output) {
            points()->registerIOPoint(missing, &key);
        }
        EXPECT_EQ(startCircuit(), !output);
        stopCircuit();
        if (output) {
            points()->unregisterIOPoint(missing);
        }
        points()->registerIOPoint(
            missing, missing == std::string(MonoFlop::kFlipflopClock)   ? static_cast<IOPI::IIOPoint*>(&flipflopClock)
                     : missing == std::string(MonoFlop::kMonoflopClock) ? static_cast<IOPI::IIOPoint*>(&monoflopClock)
                                                                        : static_cast<IOPI::IIOPoint*>(&key));
    }
}

} // namespace
