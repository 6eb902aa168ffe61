// The stepper script commands in a session on its framework thread, over a stepper that records
// what it is asked and reports the end of a move either inside the call that starts it or later
// from another thread: the steps and edges of each command, the completion that comes once and
// only while the command runs, the 5000 ms time-out in machine time, the traces of every failure,
// a new motion object after termination, and the ramp strategy taken from a strategy file.
#include "io/IOPI/tests/IoScriptCommandsFixture.h"

#include "io/IOPI/commands/CCmdIOPStepperExecuteMotion.h"
#include "io/IOPI/commands/CCmdIOPStepperMove.h"
#include "io/IOPI/commands/CCmdIOPStepperMoveToSensor.h"
#include "io/IOPI/commands/CCmdIOPStepperSetMotionStrategy.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "io/IOPI/points/IStepper.h"
#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "io/IOPI/tests/StepperRampTestSupport.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace iocmdtest;

// Records the calls; reports the end of a move inside the call that starts it, or keeps the
// callback for the test to report later.
class RecordingStepper : public Counted<IOPI::IStepper> {
public:
    struct Move {
        int edge;
        IOPI::IDigitalInput* input;
    };

    std::uint32_t getRangeMax() override { return 1000; }
    std::uint32_t getRangeMin() override { return 0; }

    bool prepareMotion(std::int32_t steps, std::int32_t timeUs) override
    {
        std::lock_guard lock(mutex);
        prepared.push_back({steps, timeUs});
        return preparing;
    }
    bool moveUntilInput(int edge, IOPI::IDigitalInput* input, IStepperMotionDoneCB* callback) override
    {
        {
            std::lock_guard lock(mutex);
            moves.push_back({edge, input});
            doneCB = callback;
        }
        if (moving && reportAtOnce) {
            callback->onMotionDone(true, stepsAfterEdge);
        }
        return moving;
    }
    bool startMotion(IOPI::IInterruptCB* callback) override
    {
        {
            std::lock_guard lock(mutex);
            ++starts;
            interruptCB = callback;
        }
        if (moving && reportAtOnce) {
            callback->onInterrupt();
        }
        return moving;
    }
    void setRampStrategy(MMU::CRcPtr<IOPI::IStepperRampStrategy> given) override
    {
        std::lock_guard lock(mutex);
        strategy = given;
    }
    void setStopInput(int edge, IOPI::IDigitalInput* input) override
    {
        std::lock_guard lock(mutex);
        stopInputs.push_back({edge, input});
    }

    // The report of the last move, from the calling thread.
    void reportDone()
    {
        IStepperMotionDoneCB* done = nullptr;
        IOPI::IInterruptCB* interrupt = nullptr;
        {
            std::lock_guard lock(mutex);
            done = doneCB;
            interrupt = interruptCB;
        }
        if (done != nullptr) done->onMotionDone(true, stepsAfterEdge);
        if (interrupt != nullptr) interrupt->onInterrupt();
    }

    std::mutex mutex;
    bool preparing = true;
    bool moving = true;
    bool reportAtOnce = true;
    std::int32_t stepsAfterEdge = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> prepared;
    std::vector<Move> moves;
    std::vector<Move> stopInputs;
    int starts = 0;
    IStepperMotionDoneCB* doneCB = nullptr;
    IOPI::IInterruptCB* interruptCB = nullptr;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy;
};

using Prepared = std::vector<std::pair<std::int32_t, std::int32_t>>;

class StepperScriptCommands : public IoScriptCommands {
protected:
    void SetUp() override
    {
        IoScriptCommands::SetUp();
        registry().registerIOPoint("stMotor", &stepper);
    }
    void TearDown() override
    {
        for (const auto& command : commands) {
            ASSERT_TRUE(runOn(sessionThread, [&] { command->terminate(); }));
        }
        IoScriptCommands::TearDown();
    }

    cmditest::RecordingCallback& move(const std::string& attributes)
    {
        return start(std::make_unique<IOPI::CCmdIOPStepperMove>(), attributes);
    }
    static std::string moveAttributes(std::int32_t steps, bool forward, const std::string& endCondition,
                                      const std::string& input, const std::string& name = "stMotor")
    {
        return "<Name>\"" + name + "\"</Name><QuaterSteps>" + std::to_string(steps) +
               "</QuaterSteps><MotionMode>\"QuarterSteps\"</MotionMode><Forward>" + (forward ? "1" : "0") +
               "</Forward><EndCondition>\"" + endCondition + "\"</EndCondition><DigitalInput>\"" + input +
               "\"</DigitalInput>";
    }
    cmditest::RecordingCallback& toSensor(const std::string& steps, const std::string& endCondition,
                                          const std::string& name = "stMotor")
    {
        return start(std::make_unique<IOPI::CCmdIOPStepperMoveToSensor>(),
                     "<StepperName>\"" + name + "\"</StepperName><Steps>\"" + steps + "\"</Steps><EndCondition>\"" +
                         endCondition +
                         "\"</EndCondition><DigitalInput>\"diIn\"</DigitalInput>"
                         "<RemainingStepsToSensor>\"rest\"</RemainingStepsToSensor>");
    }
    cmditest::RecordingCallback& execute(const std::string& steps, const std::string& maxTimeUs,
                                         const std::string& name = "stMotor")
    {
        return start(std::make_unique<IOPI::CCmdIOPStepperExecuteMotion>(),
                     "<StepperName>\"" + name + "\"</StepperName><Steps>\"" + steps + "\"</Steps><MaxTimeUs>\"" +
                         maxTimeUs + "\"</MaxTimeUs>");
    }
    // Reports the end of the last move from the test's thread and lets the session handle it.
    void report()
    {
        stepper.reportDone();
        ASSERT_TRUE(drain(sessionThread));
    }
    bool traced(const std::string& text) { return capture.text().find(text) != std::string::npos; }

    RecordingStepper stepper;
};

TEST_F(StepperScriptCommands, MoveSignsTheStepsByDirectionAndHandsTheEdgeOfItsEndCondition)
{
    struct Case {
        std::int32_t steps;
        bool forward;
        const char* endCondition;
        const char* input;
        std::int32_t prepared;
        int edge;
    };
    const Case cases[] = {
        {200, false, "PositiveEdge", "diIn", -200, 1}, {200, true, "NegativeEdge", "diIn", 200, 2},
        {7, true, "BothEdges", "diIn", 7, 3},          {7, false, "RisingEdge", "diIn", -7, 0},
        {7, true, "positiveedge", "", 7, 0},           {-5, false, "", "", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(moveAttributes(c.steps, c.forward, c.endCondition, c.input));
        stepper.prepared.clear();
        stepper.moves.clear();
        stepper.stopInputs.clear();
        EXPECT_EQ(move(moveAttributes(c.steps, c.forward, c.endCondition, c.input)).words(), Words{"ok"});
        EXPECT_EQ(stepper.prepared, (Prepared{{c.prepared, 0}}));
        ASSERT_EQ(stepper.moves.size(), 1u);
        EXPECT_EQ(stepper.moves[0].edge, c.edge);
        EXPECT_EQ(stepper.moves[0].input, *c.input != '\0' ? &digitalIn : nullptr);
        ASSERT_EQ(stepper.stopInputs.size(), 1u) << "the stop input is cleared at the end";
        EXPECT_EQ(stepper.stopInputs[0].edge, 0);
        EXPECT_EQ(stepper.stopInputs[0].input, nullptr);
    }
    EXPECT_EQ(capture.text(), "") << "an unknown end condition has no message";
    EXPECT_EQ(digitalIn.checks + digitalIn.opens, 0) << "the move neither checks nor opens its input";
    EXPECT_EQ(stepper.checks, static_cast<int>(std::size(cases)));
    EXPECT_EQ(stepper.opens, static_cast<int>(std::size(cases)));
}

TEST_F(StepperScriptCommands, ReportFromAnotherThreadCompletesTheRunOnceAndAfterTheTimeOutChangesNothing)
{
    stepper.reportAtOnce = false;
    cmditest::RecordingCallback& moving = move(moveAttributes(10, true, "PositiveEdge", "diIn"));
    advanceMs(4990);
    EXPECT_TRUE(moving.words().empty()) << "waiting for the report";
    report();
    EXPECT_EQ(moving.words(), Words{"ok"});
    report();
    advanceMs(5000);
    EXPECT_EQ(moving.words(), Words{"ok"}) << "once";

    // Without a report within 5000 ms of machine time.
    struct Case {
        std::function<cmditest::RecordingCallback&()> start;
        const char* trace;
        std::size_t stopInputs;
    };
    const Case cases[] = {
        {[&]() -> cmditest::RecordingCallback& { return move(moveAttributes(10, true, "BothEdges", "diIn")); },
         "IoScript/Error/Default> CCmdIOPStepperMove: Stepper: stMotor reached timeout!", 1},
        {[&]() -> cmditest::RecordingCallback& { return toSensor("10", "BothEdges"); },
         "IoScript/Error/Default> CCmdIOPStepperMoveToSensor: Stepper: stMotor reached timeout!", 0},
        {[&]() -> cmditest::RecordingCallback& { return execute("10", "1000"); },
         "IoScript/Error/Default> CCmdIOPStepperExecuteMotion: Stepper: stMotor reached timeout!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        stepper.stopInputs.clear();
        stepper.doneCB = nullptr;
        stepper.interruptCB = nullptr;
        cmditest::RecordingCallback& late = c.start();
        advanceMs(4990);
        EXPECT_TRUE(late.words().empty());
        advanceMs(10);
        EXPECT_EQ(late.words(), Words{"failed"});
        EXPECT_NE(capture.take().find(c.trace), std::string::npos);
        // The timed-out plain move stops watching its input.
        stepper.stepsAfterEdge = 12;
        report();
        EXPECT_EQ(late.words(), Words{"failed"}) << "a late report changes nothing";
        EXPECT_EQ(stepper.stopInputs.size(), c.stopInputs);
    }
    EXPECT_EQ(variable("rest"), -1000) << "the late report writes no variable";
}

TEST_F(StepperScriptCommands, MoveToSensorStoresTheStepsAfterTheEdgeAndReadsStepsFromAVariable)
{
    setVariable("travel", -1500);
    stepper.stepsAfterEdge = -37;
    EXPECT_EQ(toSensor("travel", "NegativeEdge").words(), Words{"ok"});
    EXPECT_EQ(stepper.prepared, (Prepared{{-1500, 0}}));
    ASSERT_EQ(stepper.moves.size(), 1u);
    EXPECT_EQ(stepper.moves[0].edge, 2);
    EXPECT_EQ(stepper.moves[0].input, &digitalIn);
    EXPECT_EQ(variable("rest"), -37);
    EXPECT_EQ(digitalIn.checks, 1);
    EXPECT_EQ(digitalIn.opens, 1);

    stepper.stepsAfterEdge = 4;
    EXPECT_EQ(toSensor("300", "BothEdges").words(), Words{"ok"});
    EXPECT_EQ(stepper.prepared.back(), (std::pair<std::int32_t, std::int32_t>{300, 0}));
    EXPECT_EQ(variable("rest"), 4);
    EXPECT_TRUE(stepper.stopInputs.empty()) << "only the plain move clears the stop input";
    EXPECT_EQ(capture.text(), "");
}

TEST_F(StepperScriptCommands, FailuresAreTracedAsErrorsAndMoveNothing)
{
    struct Case {
        std::function<cmditest::RecordingCallback&()> start;
        const char* trace; // after "IoScript/Error/Default> "
        std::size_t prepares;
    };
    const Case cases[] = {
        // The end condition is looked at before the stepper.
        {[&]() -> cmditest::RecordingCallback& { return toSensor("10", "positiveedge", "nowhere"); },
         "CCmdIOPStepperMoveToSensor: Invalid Endcondition for nowhere", 0},
        {[&]() -> cmditest::RecordingCallback& { return toSensor("10", "PositiveEdge", "nowhere"); },
         "CCmdIOPStepperMoveToSensor: Invalid Stepper nowhere", 0},
        {[&]() -> cmditest::RecordingCallback& { return toSensor("10", "PositiveEdge", "diIn"); },
         "CCmdIOPStepperMoveToSensor: Invalid Stepper diIn", 0},
        {[&]() -> cmditest::RecordingCallback& { return move(moveAttributes(1, true, "", "", "nowhere")); },
         "CCmdIOPStepperMove: Invalid Stepper nowhere", 0},
        {[&]() -> cmditest::RecordingCallback& { return execute("1", "1", "nowhere"); },
         "CCmdIOPStepperExecuteMotion: Invalid Stepper nowhere", 0},
        // An edge to stop at with no input to watch: a typo in a script must not reach the stepper.
        {[&]() -> cmditest::RecordingCallback& { return move(moveAttributes(1, true, "BothEdges", "")); },
         "CCmdIOPStepperMove: Invalid DigitalInput ", 0},
        {[&]() -> cmditest::RecordingCallback& { return move(moveAttributes(1, true, "PositiveEdge", "diNone")); },
         "CCmdIOPStepperMove: Invalid DigitalInput diNone", 0},
        // A count that is not there is no move of 0 steps.
        {[&]() -> cmditest::RecordingCallback& { return toSensor("travel", "PositiveEdge"); },
         "CCmdIOPStepperMoveToSensor: Steps-Variable: travel not defined!", 0},
        {[&]() -> cmditest::RecordingCallback& { return execute("far", "1000"); },
         "CCmdIOPStepperExecuteMotion: Steps-Variable: far not defined!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        stepper.prepared.clear();
        EXPECT_EQ(c.start().words(), Words{"failed"});
        EXPECT_NE(capture.take().find(std::string("IoScript/Error/Default> ") + c.trace), std::string::npos);
        EXPECT_EQ(stepper.prepared.size(), c.prepares);
    }
    EXPECT_TRUE(stepper.moves.empty());
    EXPECT_EQ(stepper.starts, 0);

    // Refused by the stepper: the preparation, then the move.
    stepper.preparing = false;
    for (const std::string text : {"CCmdIOPStepperMove: doPrepareMotion for Stepper stMotor failed",
                                   "CCmdIOPStepperMoveToSensor: doPrepareMotion for Stepper stMotor failed",
                                   "CCmdIOPStepperExecuteMotion: doPrepareMotion for Stepper stMotor failed"}) {
        SCOPED_TRACE(text);
        cmditest::RecordingCallback& run =
            text.starts_with("CCmdIOPStepperMove:")          ? move(moveAttributes(50, false, "", ""))
            : text.starts_with("CCmdIOPStepperMoveToSensor") ? toSensor("50", "PositiveEdge")
                                                             : execute("50", "100");
        EXPECT_EQ(run.words(), Words{"failed"});
        EXPECT_NE(capture.take().find("IoScript/Error/Default> " + text), std::string::npos);
    }
    EXPECT_TRUE(stepper.moves.empty()) << "nothing runs a move that was not prepared";
    EXPECT_EQ(stepper.starts, 0);

    stepper.preparing = true;
    stepper.moving = false;
    EXPECT_EQ(toSensor("5000", "PositiveEdge").words(), Words{"failed"});
    EXPECT_NE(capture.take().find(
                  "IoScript/Error/Default> CCmdIOPStepperMoveToSensor: doExecuteMotion for Stepper stMotor failed"),
              std::string::npos);
    EXPECT_EQ(execute("50", "100").words(), Words{"failed"});
    EXPECT_NE(capture.take().find(
                  "IoScript/Error/Default> CCmdIOPStepperExecuteMotion: doExecuteMotion for Stepper stMotor failed"),
              std::string::npos);
    EXPECT_EQ(move(moveAttributes(50, false, "", "")).words(), Words{"failed"});
    const std::string text = capture.take();
    EXPECT_EQ(text.find("/Error/"), std::string::npos) << "the plain move's refusal has no message: " << text;
}

TEST_F(StepperScriptCommands, ExecuteMotionHandsStepsAndTimeAndGoesOnWithoutATime)
{
    setVariable("budget", 20000);
    EXPECT_EQ(execute("300", "budget").words(), Words{"ok"});
    EXPECT_EQ(execute("-12", "soon").words(), Words{"ok"});
    EXPECT_EQ(stepper.prepared, (Prepared{{300, 20000}, {-12, 0}}));
    EXPECT_EQ(stepper.starts, 2);
    const std::string text = capture.take();
    EXPECT_NE(text.find("IoScript/Error/Default> CCmdIOPStepperExecuteMotion: MaxTimeUs-Variable: soon not defined!"),
              std::string::npos)
        << text;
}

TEST_F(StepperScriptCommands, TerminatedCommandGetsANewMotionObjectWhenItIsInitialisedAgain)
{
    stepper.reportAtOnce = false;
    cmditest::RecordingCallback& first = execute("10", "100");
    CMDI::ICmd& command = *commands.back();
    ASSERT_TRUE(runOn(sessionThread, [&] { command.terminate(); }));
    ASSERT_TRUE(first.waitForCount(1));
    EXPECT_EQ(first.words(), Words{"failed"}) << "the termination ends the run";

    stepper.reportAtOnce = true;
    stepper.interruptCB = nullptr;
    command.init(session.get());
    EXPECT_EQ(rerun(command).words(), Words{"ok"});
    ASSERT_NE(stepper.interruptCB, nullptr);
    advanceMs(6000);
    EXPECT_EQ(capture.text().find("reached timeout"), std::string::npos);
}

class StepperStrategyCommand : public StepperScriptCommands {
protected:
    void SetUp() override
    {
        ramptest::registerStrategyClasses();
        StepperScriptCommands::SetUp();
        files.put("V/Config/Steppers.xml",
                  ramptest::document(
                      {ramptest::simpleRamp("Slow", {2000, 1500}),
                       ramptest::group("CStepperRampStrategyRoot", "Pair", {ramptest::simpleRamp("Fast", {500})})}));
    }
    cmditest::RecordingCallback& setStrategy(const std::string& stepperName, const std::string& file,
                                             const std::string& strategy)
    {
        // A script writes a backslash of its texts as two.
        std::string escaped;
        for (const char c : file) {
            escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        }
        return start(std::make_unique<IOPI::CCmdIOPStepperSetMotionStrategy>(),
                     "<StepperName>\"" + stepperName + "\"</StepperName><FileName>\"" + escaped +
                         "\"</FileName><StrategyName>\"" + strategy + "\"</StrategyName>");
    }

    fsatest::MachineFilesRoot files{"kvd-stepcmd"};
};

TEST_F(StepperStrategyCommand, StepperKeepsTheStrategyFoundAnywhereInTheFileAfterTheTreeIsReleased)
{
    for (const char* name : {"Top", "Fast", "Slow"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(setStrategy("stMotor", "Config\\Steppers.xml", name).words(), Words{"ok"});
        ASSERT_FALSE(stepper.strategy.isNull());
        EXPECT_EQ(stepper.strategy->getStrategyName(), name);
    }
    // The root is gone with the run; the strategy the stepper holds still calculates.
    ramptest::RecordingCallback steps;
    std::int32_t count = 1;
    std::int32_t timeUs = 0;
    stepper.strategy->calculate(count, timeUs, &steps);
    EXPECT_NE(steps.text().find("step 2000"), std::string::npos) << steps.text();
    EXPECT_EQ(capture.text().find("/Error/"), std::string::npos) << capture.text();
}

TEST_F(StepperStrategyCommand, MissingStepperFileOrStrategyFailsWithItsTrace)
{
    struct Case {
        const char* stepper;
        const char* file;
        const char* strategy;
        const char* trace;
    };
    const Case cases[] = {
        {"nowhere", "Config\\Steppers.xml", "Slow", "Invalid Stepper nowhere"},
        {"stMotor", "Config\\Missing.xml", "Slow", "Invalid Stepper StrategyFile Config\\Missing.xml"},
        {"stMotor", "..\\..\\Steppers.xml", "Slow", "Invalid Stepper StrategyFile ..\\..\\Steppers.xml"},
        {"stMotor", "Config\\Steppers.xml", "Medium", "Invalid Stepper Strategy Medium"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        EXPECT_EQ(setStrategy(c.stepper, c.file, c.strategy).words(), Words{"failed"});
        EXPECT_NE(
            capture.take().find(std::string("IoScript/Error/Default> CCmdIOPStepperSetMotionStrategy: ") + c.trace),
            std::string::npos);
    }
    EXPECT_TRUE(stepper.strategy.isNull());
}

} // namespace
