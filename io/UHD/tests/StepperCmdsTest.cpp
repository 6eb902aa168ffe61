// The stepper command kinds and executors: merging, move times, the time argument of a plan, the
// diagnostic recorder, the composite command and the script executor.
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/CMsgIOPStepperTiming.h"
#include "io/IOPI/ramps/CStepperRampTraversingTimeCalculator.h"
#include "io/UHD/CStepperCmdCalibrate.h"
#include "io/UHD/CStepperCmdComposite.h"
#include "io/UHD/CStepperCmdExecutorScript.h"
#include "io/UHD/CStepperCmdNoMove.h"
#include "io/UHD/CStepperCmdScript.h"
#include "io/UHD/tests/UhdTestSupport.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <climits>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Reports = std::vector<std::string>;
using Steps = std::vector<std::int32_t>;

class StepperCmds : public uhdtest::RunnerFixture {
protected:
    void finishMotion()
    {
        ASSERT_TRUE(stepper.finish());
        settle();
    }
};

// What an executor tells its callback, in order.
struct ExecutorRecorder : UHD::IStepperCmdExecutor::IStepperCmdExecutorCB {
    void onExecuted() override { words.push_back("done"); }
    void onExecutionFailed() override { words.push_back("failed"); }
    void onPrepared() override { words.push_back("prepared"); }
    std::vector<std::string> words;
};

class TimingRecorder : public IOPI::CMsgIOPStepperTiming::CMsgIOPStepperTimingReceiver {
public:
    void onMsgIOPStepperTiming(IOPI::CMsgIOPStepperTiming* message) override
    {
        std::lock_guard lock(m_mutex);
        m_names.push_back(message->getStepperName());
        m_times.push_back(message->getSteppingTimesUs());
    }
    std::vector<std::vector<std::int32_t>> times() const
    {
        std::lock_guard lock(m_mutex);
        return m_times;
    }
    std::vector<std::string> names() const
    {
        std::lock_guard lock(m_mutex);
        return m_names;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_names;
    std::vector<std::vector<std::int32_t>> m_times;
};

TEST_F(StepperCmds, MergeOnlyCommandsOfTheSameKindExecutorAndTrigger)
{
    uhdtest::FakeTrigger otherTrigger;
    onAxis([&] {
        UHD::CStepperCmdExecutorMove otherExecutor(kStepperName, false);
        auto strategy = strategy100();
        UHD::CStepperCmdMove base(&trigger, executor.get(), strategy, 100, &position);
        UHD::CStepperCmdMove sameAxis(&trigger, executor.get(), strategy, 200, &position);
        UHD::CStepperCmdMove otherExec(&trigger, &otherExecutor, strategy, 200, &position);
        UHD::CStepperCmdMove otherTrig(&otherTrigger, executor.get(), strategy, 200, &position);
        UHD::CStepperCmdCalibrate calibration(&trigger, executor.get(), strategy, 0, -50, &position);
        UHD::CStepperCmdCalibrate calibration2(&trigger, executor.get(), strategy, 7, -60, &position);
        UHD::CStepperCmdCalibrate calibrationOtherExec(&trigger, &otherExecutor, strategy, 9, -70, &position);
        UHD::CStepperCmdCalibrate calibrationOtherTrig(&otherTrigger, executor.get(), strategy, 9, -70, &position);
        UHD::CStepperCmdNoMove noMove(&trigger, executor.get(), strategy, &position);
        UHD::CStepperCmdNoMove noMove2(&trigger, executor.get(), strategy, &position);
        UHD::CStepperCmdScript script(&trigger, executor.get(), "a.xml", &position);
        UHD::CStepperCmdScript sameScript(&trigger, executor.get(), "a.xml", &position);
        UHD::CStepperCmdScript otherScript(&trigger, executor.get(), "b.xml", &position);
        UHD::CStepperCmdScript scriptOtherTrigger(&otherTrigger, executor.get(), "a.xml", &position);
        UHD::CStepperCmdScript scriptOtherExec(&trigger, &otherExecutor, "a.xml", &position);

        struct Case {
            const char* what;
            UHD::IStepperCmd* into;
            UHD::IStepperCmd* newer;
            bool merged;
        };
        const Case cases[] = {
            {"move into move of another executor", &base, &otherExec, false},
            {"move into move of another trigger", &base, &otherTrig, false},
            {"calibration into move", &base, &calibration, false},
            {"move into calibration", &calibration, &base, false},
            {"no-move into no-move", &noMove, &noMove2, false},
            {"other script", &script, &otherScript, false},
            {"script of another trigger", &script, &scriptOtherTrigger, false},
            {"script of another executor", &script, &scriptOtherExec, false},
            {"calibration of another executor", &calibration, &calibrationOtherExec, false},
            {"calibration of another trigger", &calibration, &calibrationOtherTrig, false},
            {"same script", &script, &sameScript, true},
            {"calibration into calibration", &calibration, &calibration2, true},
            {"move into move", &base, &sameAxis, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(c.into->merge(c.newer), c.merged);
        }
        EXPECT_EQ(base.getTargetPosition(), 200);
        EXPECT_EQ(calibration.getTargetPosition(), 7);
        EXPECT_EQ(calibration.getDistance(), -60);
        EXPECT_EQ(script.getScriptName(), "a.xml");
    });
}

TEST_F(StepperCmds, MoveTimeComesFromTheCalculatorOrFromTheStrategyWithinTheWindow)
{
    onAxis([&] {
        position = 30;
        trigger.windowTimeUs = 60000;
        auto strategy = uhdtest::FixedStepStrategy::make(1000);
        UHD::CStepperCmdMove inWindow(&trigger, executor.get(), strategy, 40, &position);
        EXPECT_EQ(inWindow.getDistance(), 10);
        EXPECT_EQ(inWindow.getMoveTimeUs(), 10000);
        UHD::CStepperCmdMove backwards(&trigger, executor.get(), strategy, 20, &position);
        EXPECT_EQ(backwards.getMoveTimeUs(), 10000);

        // Targets and positions at the ends of the int range: the distance is held, not wrapped.
        const struct {
            int target;
            int from;
            int distance;
        } far[] = {
            {INT_MIN, 1, -INT_MAX}, {INT_MAX, -1, INT_MAX}, {INT_MIN, INT_MAX, -INT_MAX}, {INT_MIN, 0, -INT_MAX}};
        for (const auto& c : far) {
            position = c.from;
            UHD::CStepperCmdMove move(&trigger, executor.get(), strategy, c.target, &position);
            EXPECT_EQ(move.getDistance(), c.distance) << c.target << " from " << c.from;
        }
        position = 30;

        UHD::CStepperCmdMove noTrigger(nullptr, executor.get(), strategy, 40, &position);
        EXPECT_EQ(noTrigger.getMoveTimeUs(), 0);
        UHD::CStepperCmdMove noStrategy(&trigger, executor.get(), {}, 40, &position);
        EXPECT_EQ(noStrategy.getMoveTimeUs(), 0);

        IOPI::CStepperRampTraversingTimeCalculator calculator;
        calculator.calculate(uhdtest::FixedStepStrategy::make(300), 20);
        UHD::CStepperCmdMove timed(nullptr, executor.get(), strategy, 20, &position, &calculator);
        EXPECT_EQ(timed.getMoveTimeUs(), 3000);
        // Beyond the travel the tables span, the move takes the time of the longest one tabulated.
        UHD::CStepperCmdMove beyond(nullptr, executor.get(), strategy, INT_MIN, &position, &calculator);
        EXPECT_EQ(beyond.getMoveTimeUs(), 6000);

        UHD::CStepperCmdCalibrate calibration(&trigger, executor.get(), strategy, 0, -800, &position);
        EXPECT_EQ(calibration.getMoveTimeUs(), 810000);
        UHD::CStepperCmdCalibrate noRamp(&trigger, executor.get(), {}, 0, -800, &position);
        EXPECT_EQ(noRamp.getMoveTimeUs(), 0);
    });
}

TEST_F(StepperCmds, MoveIsPlannedToEndEightMillisecondsBeforeTheWindowCloses)
{
    trigger.open = true;
    struct Case {
        bool withTrigger;
        int windowTimeUs;
        int plannedTimeUs;
    };
    const Case cases[] = {{true, 60000, 52000}, {true, 0, -8000}, {false, 60000, -8000}};
    int target = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowTimeUs);
        trigger.windowTimeUs = c.windowTimeUs;
        position = target;
        target += 25;
        execute({new UHD::CStepperCmdMove(c.withTrigger ? &trigger : nullptr, executor.get(), strategy100(), target,
                                          &position)});
        settle();
        ASSERT_FALSE(stepper.plans().empty());
        EXPECT_EQ(stepper.plans().back().steps, 25);
        EXPECT_EQ(stepper.plans().back().timeUs, c.plannedTimeUs);
        finishMotion();
    }
    EXPECT_EQ(stepper.opens(), 1);
}

TEST_F(StepperCmds, DiagnosticRecorderSendsEveryStepTimeOfEachPlan)
{
    std::unique_ptr<TimingRecorder> timings;
    std::unique_ptr<UHD::CStepperCmdExecutorMove> diagnostic;
    onAxis([&] {
        timings = std::make_unique<TimingRecorder>();
        diagnostic = std::make_unique<UHD::CStepperCmdExecutorMove>(kStepperName, true);
    });
    trigger.open = true;
    position = 10;
    execute(
        {new UHD::CStepperCmdMove(&trigger, diagnostic.get(), uhdtest::FixedStepStrategy::make(300), 6, &position)});
    settle();
    finishMotion();
    EXPECT_EQ(timings->names(), std::vector<std::string>{kStepperName});
    EXPECT_EQ(timings->times(), std::vector<std::vector<std::int32_t>>{Steps(4, 300)});
    EXPECT_EQ(owner.reports(), Reports{"done 6"});
    onAxis([&] {
        diagnostic.reset();
        timings.reset();
    });
}

TEST_F(StepperCmds, CompositePreparesItsSecondCommandOnlyOnceTheFirstIsDone)
{
    trigger.open = true;
    position = 300;
    onAxis([&] {
        auto* calibration = new UHD::CStepperCmdCalibrate(nullptr, executor.get(), strategy100(), 0, -800, &position);
        auto* toStart = new UHD::CStepperCmdMove(nullptr, executor.get(), strategy100(), 100, &position);
        auto* composite = new UHD::CStepperCmdComposite(&trigger, calibration, toStart, axis);
        EXPECT_EQ(calibration->getTrigger(), &trigger);
        EXPECT_EQ(toStart->getTrigger(), &trigger);
        EXPECT_EQ(composite->getTargetPosition(), 100);
        runner->executeCmd(composite);
    });
    settle();
    EXPECT_EQ(plannedSteps(), Steps{-800});
    EXPECT_EQ(trigger.arms, 1);

    finishMotion();
    tick(1); // the calibration's settling time
    settle();
    EXPECT_EQ(position, 0);
    EXPECT_EQ(plannedSteps(), (Steps{-800, 100}));
    EXPECT_TRUE(stepper.isMoving()); // at once, without arming the trigger again
    EXPECT_EQ(trigger.arms, 1);
    EXPECT_TRUE(owner.reports().empty());

    finishMotion();
    EXPECT_EQ(owner.reports(), Reports{"done 100"});
    EXPECT_EQ(runner->getPosition(), 100);
    EXPECT_EQ(trigger.releases, 1);
}

TEST_F(StepperCmds, CompositeEndsAsFailedWhenASubCommandFails)
{
    trigger.open = true;
    struct Case {
        const char* what;
        bool firstStarts;
        bool secondPlans;
    };
    const Case cases[] = {{"first refused to start", false, true}, {"second refused to plan", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t reportsBefore = owner.reports().size();
        stepper.acceptStart = c.firstStarts;
        onAxis([&] {
            auto* first = new UHD::CStepperCmdMove(nullptr, executor.get(), strategy100(), 10, &position);
            auto* second = new UHD::CStepperCmdMove(nullptr, executor.get(), strategy100(), 20, &position);
            runner->executeCmd(new UHD::CStepperCmdComposite(&trigger, first, second, axis));
        });
        settle();
        if (c.firstStarts) {
            stepper.acceptPrepare = c.secondPlans;
            finishMotion();
        }
        ASSERT_EQ(owner.reports().size(), reportsBefore + 1);
        EXPECT_EQ(owner.reports().back(), "failed 20");
        EXPECT_EQ(cmdCount(), 0);
        stepper.acceptStart = true;
        stepper.acceptPrepare = true;
    }
}

TEST_F(StepperCmds, CompositeMergesAnotherCompositePairwiseAndASingleCommandOnlyIntoItsSecondHalf)
{
    onAxis([&] {
        auto strategy = strategy100();
        auto calibrate = [&](int after) {
            return new UHD::CStepperCmdCalibrate(nullptr, executor.get(), strategy, after, -800, &position);
        };
        auto moveTo = [&](int target) {
            return new UHD::CStepperCmdMove(nullptr, executor.get(), strategy, target, &position);
        };
        UHD::CStepperCmdComposite composite(&trigger, calibrate(0), moveTo(100), axis);
        UHD::CStepperCmdComposite newer(&trigger, calibrate(5), moveTo(200), axis);
        EXPECT_TRUE(composite.merge(&newer));
        EXPECT_EQ(composite.getTargetPosition(), 200);
        EXPECT_EQ(composite.getFirst()->getTargetPosition(), 5);

        // The halves took over the composite's trigger: a single command merges with that one.
        std::unique_ptr<UHD::IStepperCmd> single(
            new UHD::CStepperCmdMove(&trigger, executor.get(), strategy, 300, &position));
        std::unique_ptr<UHD::IStepperCmd> untriggered(moveTo(400));
        EXPECT_FALSE(composite.merge(untriggered.get()));
        EXPECT_TRUE(composite.merge(single.get()));
        EXPECT_EQ(composite.getTargetPosition(), 300);

        uhdtest::FakeTrigger other;
        std::unique_ptr<UHD::IStepperCmd> foreign(
            new UHD::CStepperCmdNoMove(&other, executor.get(), strategy, &position));
        EXPECT_FALSE(composite.merge(foreign.get()));

        // A move that an approach in the first half would take stays out: it runs after the
        // calibration that follows the approach.
        UHD::CStepperCmdComposite approach(&trigger, moveTo(20), calibrate(5), axis);
        std::unique_ptr<UHD::IStepperCmd> later(
            new UHD::CStepperCmdMove(&trigger, executor.get(), strategy, 300, &position));
        EXPECT_FALSE(approach.merge(later.get()));
        EXPECT_EQ(approach.getFirst()->getTargetPosition(), 20);
        EXPECT_EQ(approach.getTargetPosition(), 5);
    });
}

// Script commands run scripts below a fresh machine root.
class ScriptCmds : public StepperCmds {
protected:
    void SetUp() override
    {
        StepperCmds::SetUp();
        m_files = std::make_unique<fsatest::MachineFilesRoot>("kvd-uhd");
        onAxis([&] { scripts = std::make_unique<UHD::CStepperCmdExecutorScript>(); });
    }
    void TearDown() override
    {
        onAxis([&] { scripts.reset(); });
        settle();
        m_files.reset();
        StepperCmds::TearDown();
    }
    UHD::CStepperCmdScript* script(const std::string& path)
    {
        return new UHD::CStepperCmdScript(nullptr, scripts.get(), path, &position);
    }

    std::unique_ptr<fsatest::MachineFilesRoot> m_files;
    std::unique_ptr<UHD::CStepperCmdExecutorScript> scripts;
};

TEST_F(ScriptCmds, ScriptThatDoesNotLoadFailsInItsPrepareStepAndNothingRuns)
{
    m_files->put("V/empty.xml",
                 "<?xml version=\"1.0\"?><root><CCmdComposite><Commands></Commands></CCmdComposite></root>");
    position = 12;
    UHD::CStepperCmdScript* missing = script("missing.xml");
    missing->setMergeable(false);
    execute({missing, script("empty.xml")});
    ASSERT_TRUE(kvdtest::waitUntil([&] { return owner.reports().size() == 2; }));
    EXPECT_EQ(owner.reports(), (Reports{"failed 12", "done 12"}));
    EXPECT_TRUE(stepper.plans().empty());
}

TEST_F(ScriptCmds, ExecutingWithoutALoadedScriptOrPreparingAnotherKindFails)
{
    ExecutorRecorder recorder;
    onAxis([&] {
        std::unique_ptr<UHD::IStepperCmd> notAScript(move(5));
        scripts->prepare(notAScript.get(), &recorder);
        scripts->execute(notAScript.get(), &recorder);
    });
    EXPECT_EQ(recorder.words, (std::vector<std::string>{"failed", "failed"}));
}

// The emulated hardware's configuration can lack a stepper: its move executor is still made,
// says so, and fails every command instead of stopping the program.
TEST_F(StepperCmds, AMoveExecutorWithoutItsStepperFailsItsCommandsWithAnErrorTrace)
{
    ExecutorRecorder recorder;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    onAxis([&] {
        UHD::CStepperCmdExecutorMove missing("stMissing", false);
        missing.setRampStrategy(strategy100());
        UHD::CStepperCmdMove command(&trigger, &missing, strategy100(), 100, &position);
        missing.prepare(&command, &recorder);
        missing.execute(&command, &recorder);
    });
    EXPECT_EQ(recorder.words, (std::vector<std::string>{"failed", "failed"}));
    EXPECT_NE(capture.text().find("UHD/Error/Default> Stepper stMissing is no registered stepper: its commands fail"),
              std::string::npos)
        << capture.text();
    EXPECT_TRUE(stepper.plans().empty());
}

} // namespace
