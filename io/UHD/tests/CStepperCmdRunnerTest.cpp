// The stepper command runner with move commands on the fake stepper: the order of the steps, the
// merging of queued commands, aborts, failures, the published position, and real threads.
#include "io/UHD/CStepperCmdCalibrate.h"
#include "io/UHD/CStepperCmdComposite.h"
#include "io/UHD/CStepperCmdNoMove.h"
#include "io/UHD/tests/UhdTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Reports = std::vector<std::string>;
using Steps = std::vector<std::int32_t>;

// Helpers for stepping a command through its phases by hand. Each one that changes something ends
// with settle(), so that the events it caused are handled before the test looks at the result.
class StepperCmdRunner : public uhdtest::RunnerFixture {
protected:
    // An ASSERT returns from the function it stands in, so a trigger that refuses to fire ends
    // this helper and marks the test failed, but the test body runs on.
    void fire()
    {
        bool fired = false;
        onAxis([&] { fired = trigger.fire(); });
        ASSERT_TRUE(fired);
        settle();
    }
    void finishMotion()
    {
        ASSERT_TRUE(stepper.finish());
        settle();
    }
    bool busy()
    {
        // The answer is fetched through onAxis because the runner's state belongs to the axis's
        // thread; the local carries it back.
        bool busy = false;
        onAxis([&] { busy = runner->isBusy(); });
        return busy;
    }
};

// An executor whose prepare reports only when the test says so.
class HeldExecutor : public UHD::IStepperCmdExecutor {
public:
    // Just keeps the callback, which leaves the command in its preparing phase until
    // reportPrepared() is called. That gives a test room to act in between, which an executor that
    // reports at once would not.
    void prepare(UHD::IStepperCmd*, IStepperCmdExecutorCB* callback) override { m_preparing = callback; }
    void execute(UHD::IStepperCmd*, IStepperCmdExecutorCB*) override {}
    bool reportPrepared()
    {
        IStepperCmdExecutorCB* callback = m_preparing;
        // Cleared before the call: if onPrepared() led straight to another prepare(), clearing
        // afterwards would throw away the new callback. It also makes a second report without a
        // new prepare() return false.
        m_preparing = nullptr;
        if (callback == nullptr) {
            return false;
        }
        callback->onPrepared();
        return true;
    }

private:
    IStepperCmdExecutorCB* m_preparing = nullptr;
};

// The plan is relative and the published position absolute: from 40 to target 100 the stepper is
// asked for 60 steps, and 100 is published. Until the motion has ended, the published position
// keeps its old value 0.
TEST_F(StepperCmdRunner, PreparesAtOnceWhenIdleAndPublishesTheTargetWhenDone)
{
    trigger.open = true;
    position = 40;
    execute({move(100)});
    settle();
    EXPECT_EQ(plannedSteps(), Steps{60});
    EXPECT_TRUE(stepper.isMoving());
    EXPECT_EQ(cmdCount(), 1);
    EXPECT_TRUE(busy());
    EXPECT_EQ(runner->getPosition(), 0);

    finishMotion();
    EXPECT_EQ(owner.reports(), Reports{"done 100"});
    EXPECT_EQ(cmdCount(), 0);
    EXPECT_FALSE(busy());
    EXPECT_EQ(runner->getPosition(), 100);
    EXPECT_EQ(trigger.releases, 1);
}

TEST_F(StepperCmdRunner, TwoMovesQueuedWhileAThirdMovesGiveOneFurtherMotionWithTheSecondTarget)
{
    trigger.open = true;
    execute({move(100)});
    settle();
    // A strategy object of its own, so that the pointer comparison below shows whether the merge
    // took over the newer strategy along with the newer target.
    MMU::CRcPtr<IOPI::IStepperRampStrategy> newest = uhdtest::FixedStepStrategy::make(300);
    execute({move(200), move(300, newest)});
    settle();
    // The moving command and one queued command: 300 was merged into 200. The moving command
    // itself can take nothing more.
    EXPECT_EQ(cmdCount(), 2);

    finishMotion();
    // The second plan is 300 and not 200 because this owner leaves the position variable at 0 when
    // a command is done, so the move is planned as 300 - 0.
    EXPECT_EQ(plannedSteps(), (Steps{100, 300}));
    EXPECT_EQ(stepper.strategy().get(), newest.get());
    finishMotion();
    EXPECT_EQ(owner.reports(), (Reports{"done 100", "done 300"}));
    EXPECT_EQ(stepper.starts(), 2);
    EXPECT_EQ(cmdCount(), 0);
}

TEST_F(StepperCmdRunner, WaitingCommandTakesEveryQueuedMoveInOnePassAndIsPreparedOnceMore)
{
    execute({move(100)});
    settle();
    ASSERT_TRUE(trigger.isArmed());
    // Not mergeable itself, so the third is queued behind it; the waiting first takes both.
    UHD::CStepperCmdMove* second = move(200);
    second->setMergeable(false);
    execute({second, move(300)});
    settle();
    EXPECT_EQ(cmdCount(), 1);
    // One disarm and one further arm for two merged commands. Taking them one at a time would
    // disarm twice and add a plan for 200. The disarm has to come first, as the trigger must not
    // fire on a plan that is being replaced.
    EXPECT_EQ(trigger.disarms, 1);
    EXPECT_EQ(trigger.arms, 2);
    EXPECT_EQ(plannedSteps(), (Steps{100, 300}));

    fire();
    finishMotion();
    EXPECT_EQ(owner.reports(), Reports{"done 300"});
    EXPECT_EQ(stepper.starts(), 1);
}

// The owner as an axis handler is: the position variable follows each finished command, so the
// next move plans from where the last one ended.
class FollowingOwner : public uhdtest::RecordingOwner {
public:
    explicit FollowingOwner(int& position) : m_position(position) {}
    void onStepperCmdDone(UHD::IStepperCmd* command) override
    {
        // The base class records the report first; the position is written before the runner goes
        // on to the next command, whose plan depends on it.
        RecordingOwner::onStepperCmdDone(command);
        m_position = command->getTargetPosition();
    }

private:
    int& m_position;
};

// A command of a sequence sent to the runner; all run on the axis's move executor.
struct SentCommand {
    enum Kind {
        move,              // with the axis's trigger
        untriggeredMove,   // without a trigger: another kind of move for the runner
        calibration,       // two steps: an approach move to 20, then a calibration run that ends at 5
        calibrateThenMove, // two steps: a calibration run that ends at 5, then a move to the target
    };
    Kind kind;
    int target = 0;
};

// Runs each sequence to its end and compares the reports, the planned steps and the final
// position. Merging must not change the order of unlike commands: a move may join the last queued
// command if that is of its kind, but may not overtake a calibration or a move with another
// trigger.
TEST_F(StepperCmdRunner, CommandsRunInTheOrderSentAndMergeOnlyIntoTheLastOneQueuedOfTheirKind)
{
    struct Case {
        const char* what;
        bool firstWaits; // the first command still waits for its trigger when the others arrive
        std::vector<SentCommand> sent;
        Reports runs;      // what the owner hears, one report per command that ran
        Steps plans;       // the motions the stepper was asked for, in order
        int finalPosition; // published, and the position variable
    };
    using S = SentCommand;
    // The plans follow from the position each command starts at. First case: 100 from 0; the
    // approach to 20 from 100 is -80; the calibration run is its fixed -800 and ends at 5; the
    // move to 300 is then 295. In the last case the waiting move is planned for 100, planned again
    // for 200 after the merge, and the next two moves add 50 each.
    const Case cases[] = {
        {"a move after a queued calibration goes after it",
         false,
         {{S::move, 100}, {S::calibration}, {S::move, 300}},
         {"done 100", "done 5", "done 300"},
         {100, -80, -800, 295},
         300},
        {"a move does not merge into an older move that a calibration follows",
         false,
         {{S::move, 100}, {S::move, 200}, {S::calibration}, {S::move, 300}},
         {"done 100", "done 200", "done 5", "done 300"},
         {100, 100, -180, -800, 295},
         300},
        {"moves after a calibration merge among themselves",
         false,
         {{S::move, 100}, {S::calibration}, {S::move, 300}, {S::move, 400}},
         {"done 100", "done 5", "done 400"},
         {100, -80, -800, 395},
         400},
        {"a move merges into the last half of a calibration followed by a move",
         false,
         {{S::move, 100}, {S::calibrateThenMove, 50}, {S::move, 300}},
         {"done 100", "done 300"},
         {100, -800, 295},
         300},
        {"a second calibration merges into the queued one",
         false,
         {{S::move, 100}, {S::calibration}, {S::calibration}},
         {"done 100", "done 5"},
         {100, -80, -800},
         5},
        {"a waiting calibration takes no move into its approach",
         true,
         {{S::calibration}, {S::move, 300}},
         {"done 5", "done 300"},
         {20, -800, 295},
         300},
        {"the waiting command takes the queued moves of its kind",
         true,
         {{S::move, 100}, {S::move, 200}, {S::move, 300}},
         {"done 300"},
         {100, 300},
         300},
        {"the waiting command takes no move from behind a move of another kind",
         true,
         {{S::move, 100}, {S::untriggeredMove, 200}, {S::move, 300}},
         {"done 100", "done 200", "done 300"},
         {100, 100, 100},
         300},
        {"the waiting command takes the moves up to the first of another kind",
         true,
         {{S::move, 100}, {S::move, 200}, {S::untriggeredMove, 250}, {S::move, 300}},
         {"done 200", "done 250", "done 300"},
         {100, 200, 50, 50},
         300},
    };

    FollowingOwner following(position);
    // Replaces the fixture's owner, which leaves the position variable alone; the expected plans
    // hold only if that variable follows the finished commands.
    onAxis([&] { runner->setCallback(&following); });
    // Makes a fresh command for each entry, since a command is handed to the runner and cannot be
    // sent twice. It is called inside onAxis, so the commands are built on the axis's thread.
    auto build = [&](const SentCommand& sent) -> UHD::IStepperCmd* {
        auto* moves = executor.get();
        switch (sent.kind) {
        case SentCommand::move:
            return move(sent.target);
        case SentCommand::untriggeredMove:
            return new UHD::CStepperCmdMove(nullptr, moves, strategy100(), sent.target, &position);
        case SentCommand::calibration:
            // The composite carries the trigger and its two steps carry none, so a single firing
            // starts the pair and the second step follows without waiting for a window of its own.
            return new UHD::CStepperCmdComposite(
                &trigger, new UHD::CStepperCmdMove(nullptr, moves, strategy100(), 20, &position),
                new UHD::CStepperCmdCalibrate(nullptr, moves, strategy100(), 5, -800, &position), axis);
        case SentCommand::calibrateThenMove:
            return new UHD::CStepperCmdComposite(
                &trigger, new UHD::CStepperCmdCalibrate(nullptr, moves, strategy100(), 5, -800, &position),
                new UHD::CStepperCmdMove(nullptr, moves, strategy100(), sent.target, &position), axis);
        }
        // Not reached with the four kinds above; it gives the lambda a result on every path.
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reports and plans pile up over all cases in the same fixture, so their sizes are noted
        // here and each case compares just what was added after them.
        const std::size_t reportsBefore = following.reports().size();
        const std::size_t plansBefore = stepper.plans().size();
        // The previous case ended with no command left, so no plan is using the variable while it
        // is reset.
        position = 0;
        onAxis([&] { runner->executeCmd(build(c.sent.front())); });
        settle();
        // Firing now puts the first command in motion, where it can no longer merge. Without it
        // the command still waits for its trigger and may take what is sent next.
        if (!c.firstWaits) {
            fire();
            ASSERT_TRUE(stepper.isMoving());
        }
        // The rest is sent in a single call on the axis's thread, with no settling in between, so
        // the commands are queued back to back as a burst.
        onAxis([&] {
            for (auto sent = c.sent.begin() + 1; sent != c.sent.end(); ++sent) {
                runner->executeCmd(build(*sent));
            }
        });
        settle();
        // Fires, ends motions and lets calibrations settle until nothing is left to run.
        for (int step = 0; step < 40 && cmdCount() > 0; ++step) {
            if (trigger.isArmed()) {
                fire();
            } else if (stepper.isMoving()) {
                finishMotion();
            } else {
                // Neither armed nor moving, yet a command is left: a calibration is waiting out
                // its 10 ms after the motion, and one tick lets that time pass.
                tick(1);
                settle();
            }
        }
        // A runner that gets stuck leaves the loop after 40 rounds and fails here instead of
        // hanging the test.
        ASSERT_EQ(cmdCount(), 0);
        // Kept in one local so that both iterators below belong to the same vector.
        const Reports all = following.reports();
        EXPECT_EQ(Reports(all.begin() + static_cast<std::ptrdiff_t>(reportsBefore), all.end()), c.runs);
        const std::vector<std::int32_t> planned = plannedSteps();
        EXPECT_EQ(Steps(planned.begin() + static_cast<std::ptrdiff_t>(plansBefore), planned.end()), c.plans);
        EXPECT_EQ(runner->getPosition(), c.finalPosition);
        EXPECT_EQ(position, c.finalPosition);
    }
}

TEST_F(StepperCmdRunner, AbortWhileWaitingForTheTriggerReportsNothingAndReturnsToIdle)
{
    execute({move(100), move(200)});
    settle();
    ASSERT_TRUE(trigger.isArmed());
    onAxis([&] { runner->abortAll(); });
    settle();
    EXPECT_TRUE(owner.reports().empty());
    EXPECT_EQ(cmdCount(), 0);
    EXPECT_FALSE(trigger.isArmed());
    // One release for the two commands sent. An abort has to give the trigger back, or the move to
    // 300 further down could not arm it.
    EXPECT_EQ(trigger.releases, 1);
    EXPECT_EQ(stepper.starts(), 0);

    // Idle again: the next command runs as the first did.
    execute({move(300)});
    settle();
    fire();
    finishMotion();
    EXPECT_EQ(owner.reports(), Reports{"done 300"});
    EXPECT_EQ(runner->getPosition(), 300);
}

TEST_F(StepperCmdRunner, AbortWhilePreparedAgainWaitsForThePrepareThenDropsTheCommand)
{
    // The commands get the address of this local, so the test has to end with none of them left in
    // the runner.
    HeldExecutor held;
    auto heldMove = [&](int target) {
        return new UHD::CStepperCmdMove(&trigger, &held, strategy100(), target, &position);
    };
    execute({heldMove(100)});
    onAxis([&] { ASSERT_TRUE(held.reportPrepared()); });
    settle();
    ASSERT_TRUE(trigger.isArmed());

    execute({heldMove(200)});
    settle(); // merged, disarmed and being prepared again
    EXPECT_EQ(trigger.disarms, 1);
    onAxis([&] { runner->abortAll(); });
    settle();
    EXPECT_EQ(cmdCount(), 1); // the prepare goes on

    onAxis([&] { ASSERT_TRUE(held.reportPrepared()); });
    settle();
    EXPECT_EQ(cmdCount(), 0);
    EXPECT_EQ(trigger.releases, 1);
    // Still the single arming from before the merge: a prepare that completes after the abort must
    // not arm the trigger for a command that is about to be dropped.
    EXPECT_EQ(trigger.arms, 1);
    EXPECT_TRUE(owner.reports().empty());
}

TEST_F(StepperCmdRunner, AbortWhileMovingDropsThePendingCommandsAndTheMotionEndsAsDone)
{
    trigger.open = true;
    UHD::CStepperCmdMove* second = move(200);
    // Keeps 300 from merging into 200. Otherwise the count below would be 2 and the abort would
    // have just one pending command to drop.
    second->setMergeable(false);
    execute({move(100)});
    settle();
    ASSERT_TRUE(stepper.isMoving());
    execute({second, move(300)});
    settle();
    ASSERT_EQ(cmdCount(), 3);
    onAxis([&] { runner->abortAll(); });
    settle();
    EXPECT_EQ(cmdCount(), 1);
    finishMotion();
    // A motion under way is not cut short by abortAll(); it runs to its target and is reported
    // like any other, so the owner still learns where the axis stands.
    EXPECT_EQ(owner.reports(), Reports{"done 100"});
    EXPECT_EQ(stepper.starts(), 1);
    EXPECT_EQ(cmdCount(), 0);
}

TEST_F(StepperCmdRunner, RefusedPlanIsReportedAsFailedAndTheNextCommandRuns)
{
    trigger.open = true;
    position = 10;
    onAxis([&] {
        // The refusal hits the first move alone because an idle runner prepares within
        // executeCmd(). By the time the second move is prepared, after the first has failed, the
        // stepper accepts again.
        stepper.acceptPrepare = false;
        runner->executeCmd(move(100));
        stepper.acceptPrepare = true;
        runner->executeCmd(move(200));
    });
    settle();
    EXPECT_EQ(owner.reports(), Reports{"failed 100"});
    EXPECT_EQ(runner->getPosition(), 0); // a failed command publishes nothing
    EXPECT_TRUE(stepper.isMoving());
    finishMotion();
    EXPECT_EQ(owner.reports(), (Reports{"failed 100", "done 200"}));
    // A failed command gives its trigger back just as a finished one does, hence two releases.
    EXPECT_EQ(trigger.releases, 2);
}

TEST_F(StepperCmdRunner, RefusedStartIsReportedAsFailed)
{
    trigger.open = true;
    // Here the plan is accepted and the start is refused, so the failure comes one phase later
    // than in the test above and must be reported the same way.
    stepper.acceptStart = false;
    execute({move(100)});
    settle();
    EXPECT_EQ(owner.reports(), Reports{"failed 100"});
    EXPECT_EQ(cmdCount(), 0);
}

TEST_F(StepperCmdRunner, StepperThatReportsBeforeStartMotionReturnsEndsTheCommandOnce)
{
    trigger.open = true;
    // The end is reported while the runner is still inside its call to start the motion, so it
    // must be ready for that report before it makes the call.
    stepper.ending = uhdtest::FakeStepper::Ending::synchronous;
    execute({move(100)});
    settle();
    EXPECT_EQ(owner.reports(), Reports{"done 100"});
    EXPECT_EQ(cmdCount(), 0);
    // A second move shows that the early report left the runner idle and not waiting for an end
    // that has already come.
    execute({move(150)});
    settle();
    EXPECT_EQ(owner.reports(), (Reports{"done 100", "done 150"}));
}

TEST_F(StepperCmdRunner, CalibrationWritesThePositionVariableTenMillisecondsAfterTheMotionEnds)
{
    trigger.open = true;
    // A value far from both 0 and the calibrated 5, so that a write at the wrong moment shows.
    position = 1234;
    UHD::CStepperCmdCalibrate* calibration = nullptr;
    onAxis([&] {
        calibration = new UHD::CStepperCmdCalibrate(&trigger, executor.get(), strategy100(), 5, -800, &position);
        EXPECT_EQ(calibration->getDistance(), -800);
        runner->executeCmd(calibration);
    });
    settle();
    // The configured distance goes to the stepper as it stands: -800, not the -1229 that 5 - 1234
    // would give.
    EXPECT_EQ(plannedSteps(), Steps{-800});

    finishMotion();
    EXPECT_EQ(position, 1234);
    EXPECT_TRUE(owner.reports().empty());
    // One 10 ms tick. Before it neither the variable nor the owner may have changed, since the
    // axis is given that time to come to rest.
    tick(1);
    settle();
    EXPECT_EQ(position, 5);
    EXPECT_EQ(owner.reports(), Reports{"done 5"});
    EXPECT_EQ(runner->getPosition(), 5);
}

TEST_F(StepperCmdRunner, NoMoveRunsWithItsStrategyAndStaysWhereTheAxisIs)
{
    trigger.open = true;
    position = 77;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> currentOff = uhdtest::FixedStepStrategy::make(1);
    execute({new UHD::CStepperCmdNoMove(&trigger, executor.get(), currentOff, &position)});
    settle();
    // A plan of 0 steps still passes through trigger, start and end like a move; that is how its
    // strategy gets applied to the stepper. The target is the position itself, so 77 is reported.
    EXPECT_EQ(plannedSteps(), Steps{0});
    EXPECT_EQ(stepper.strategy().get(), currentOff.get());
    finishMotion();
    EXPECT_EQ(owner.reports(), Reports{"done 77"});
}

TEST_F(StepperCmdRunner, RunsQueuedCommandsInOrderWhileTheStepperReportsFromItsOwnThread)
{
    trigger.open = true;
    stepper.ending = uhdtest::FakeStepper::Ending::otherThread;
    constexpr int kCommands = 20;
    for (int i = 1; i <= kCommands; ++i) {
        // Posted from the test thread while earlier motions end on the stepper's thread.
        post(axis, [this, i] {
            UHD::CStepperCmdMove* command = move(i * 10);
            // Without this, moves queued behind a running one would merge and fewer than 20
            // reports would arrive.
            command->setMergeable(false);
            runner->executeCmd(command);
        });
    }
    // The motions end on the stepper's own thread, so the test waits for the number of reports;
    // settling the axis once would not cover motions still to come.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return owner.reports().size() == kCommands; }));
    Reports expected;
    for (int i = 1; i <= kCommands; ++i) {
        expected.push_back("done " + std::to_string(i * 10));
    }
    EXPECT_EQ(owner.reports(), expected);
    // The wait ends as soon as the last report is in; settling lets the axis complete that command
    // before its published position, 200, is read.
    settle();
    EXPECT_EQ(runner->getPosition(), kCommands * 10);
}

} // namespace
