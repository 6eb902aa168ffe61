// The needle position X's script commands against an axis on the machine thread that reports every
// target it is sent to, with a mapping of 20 steps a millimetre: the failures before the axis has
// reported, the first-in first-out position store with the pop's nested move and its Behavior, the
// step target truncated from a variable, and the wait for exactly the target.
#include "drives/NPXI/CCmdNPXMoveToPositionMm.h"
#include "drives/NPXI/CCmdNPXMoveToVariableMm.h"
#include "drives/NPXI/CCmdNPXMoveToVariableSteps.h"
#include "drives/NPXI/CCmdNPXPopPositionMm.h"
#include "drives/NPXI/CCmdNPXPositionMmToVariable.h"
#include "drives/NPXI/CCmdNPXPushPositionMm.h"
#include "drives/NPXI/CMsgNPXMoveToPositionMm.h"
#include "drives/NPXI/CMsgNPXMoveToPositionSteps.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "drives/testsupport/AxisCommandSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using NPXI::CMsgNPXStateChanged;
using Words = std::vector<std::string>;

// Answers every move with the state at its target unless it is stuck; writes the moves down as
// "<steps>/<Behavior>" or "<mm>mm/<Behavior>".
class NeedleAxis : public NPXI::CMsgNPXMoveToPositionSteps::CMsgNPXMoveToPositionStepsReceiver,
                   public NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmReceiver {
public:
    // The move is written down before the answer, so a stuck axis still records what it was sent.
    void onMsgNPXMoveToPositionSteps(NPXI::CMsgNPXMoveToPositionSteps* move) override
    {
        moves.push_back(std::to_string(move->getPositionSteps()) + "/" + std::to_string(move->getBehavior()));
        reach(move->getPositionSteps());
    }
    void onMsgNPXMoveToPositionMm(NPXI::CMsgNPXMoveToPositionMm* move) override
    {
        // std::to_string gives six decimals, and four characters keep two of them for values from
        // 0 to below 10: 2.5 becomes "2.500000", then "2.50". A negative value would keep only
        // one.
        moves.push_back(std::to_string(move->getMm()).substr(0, 4) + "mm/" + std::to_string(move->getBehavior()));
        // The conversion uses the mapping of the last state, so a test must report once before a
        // millimetre move arrives. With 20 steps a millimetre, 2.5 mm gives step 50.
        reach(CMsgNPXStateChanged::mmToSteps(move->getMm()).getValue());
    }
    static void report(const PARI::CNullableValue<std::int32_t>& steps)
    {
        // The bounds make the mapping: -100 to 100 steps over -5 to 5 mm is 20 steps a millimetre.
        // A null position still carries it.
        CMsgNPXStateChanged::CMsgNPXStateChangedSender().send(steps, -100, 100, -5.0F, 5.0F, 0, 0.0F);
    }
    std::vector<std::string> moves; // on the machine thread
    // While set, moves are recorded but no state follows, which leaves the test to report
    // positions itself. Change it through setStuck, because reach reads it on the machine thread.
    bool stuck = false;

private:
    void reach(std::int32_t steps)
    {
        if (!stuck) report(PARI::CNullableValue<std::int32_t>(steps));
    }
};

// Keeps a NeedleAxis on the machine thread, where it is created, changed, read and destroyed; the
// helpers carry each access over to that thread.
class NpxScriptCommands : public axistest::AxisCommandSession {
protected:
    void SetUp() override
    {
        AxisCommandSession::SetUp();
        ASSERT_TRUE(runOn(machineThread, [this] { axis = std::make_unique<NeedleAxis>(); }));
    }
    void TearDown() override
    {
        // The axis goes before the base tears down, while the machine thread can still run the
        // reset.
        ASSERT_TRUE(runOn(machineThread, [this] { axis.reset(); }));
        AxisCommandSession::TearDown();
    }
    void report(std::int32_t steps)
    {
        onMachine([steps] { NeedleAxis::report(PARI::CNullableValue<std::int32_t>(steps)); });
    }
    void setStuck(bool stuck)
    {
        onMachine([this, stuck] { axis->stuck = stuck; });
    }
    std::vector<std::string> moves()
    {
        std::vector<std::string> copy;
        // Copied on the machine thread, where the handlers append, so the test never reads the
        // vector during a push. The reference to the local copy needs runOn to wait for the
        // lambda.
        EXPECT_TRUE(runOn(machineThread, [&] { copy = axis->moves; }));
        return copy;
    }

    std::unique_ptr<NeedleAxis> axis;
};

// The order of the checks shows in the traces: with no state and no variable, the missing variable
// is reported first. Only once "x" exists does the missing state come up.
TEST_F(NpxScriptCommands, FailBeforeTheAxisHasReported)
{
    const std::string uninitialised = "NPX not yet initialized. Missing CMsgNPXStateChanged";
    EXPECT_EQ(start<NPXI::CCmdNPXMoveToVariableMm>("<Variable>\"x\"</Variable>").words(), Words{"failed"});
    EXPECT_TRUE(traced("CCmdNPXMoveToVariableMm: Variable not found in Context"));
    EXPECT_EQ(start<NPXI::CCmdNPXMoveToVariableSteps>("<Variable>\"x\"</Variable>").words(), Words{"failed"});
    EXPECT_TRUE(traced("CCmdNPXMoveToVariableSteps: Variable not found in Context"));

    setVariable("x", 1.0);
    EXPECT_EQ(start<NPXI::CCmdNPXMoveToVariableMm>("<Variable>\"x\"</Variable>").words(), Words{"failed"});
    EXPECT_TRUE(traced("CCmdNPXMoveToVariableMm: " + uninitialised));
    EXPECT_EQ(start<NPXI::CCmdNPXMoveToPositionMm>("<Mm>1.0</Mm>").words(), Words{"failed"});
    EXPECT_TRUE(traced("CCmdNPXMoveToPositionMm: " + uninitialised));
    EXPECT_EQ(start<NPXI::CCmdNPXPositionMmToVariable>("<Variable>\"x\"</Variable>").words(), Words{"failed"});
    EXPECT_TRUE(traced("CCmdNPXPositionMmToVariable: " + uninitialised));
    EXPECT_EQ(start<NPXI::CCmdNPXPushPositionMm>("").words(), Words{"failed"});
    // The failed push before this left no store behind, so the pop reports a missing push and not
    // an empty store.
    EXPECT_EQ(start<NPXI::CCmdNPXPopPositionMm>("").words(), Words{"failed"});
    EXPECT_TRUE(traced("No Position-Context available. Missing CCmdNPXPushPositionMm"));

    // The mapping is known, the position not yet: still nothing to store or write.
    onMachine([] { NeedleAxis::report(PARI::CNullableValue<std::int32_t>()); });
    EXPECT_EQ(start<NPXI::CCmdNPXPushPositionMm>("").words(), Words{"failed"});
    EXPECT_EQ(start<NPXI::CCmdNPXPositionMmToVariable>("<Variable>\"x\"</Variable>").words(), Words{"failed"});
    EXPECT_TRUE(moves().empty());
}

TEST_F(NpxScriptCommands, PopMovesToTheOldestPositionWithItsBehavior)
{
    report(20); // 1.0 mm
    EXPECT_EQ(start<NPXI::CCmdNPXPushPositionMm>("").words(), Words{"ok"});
    report(40); // 2.0 mm
    EXPECT_EQ(start<NPXI::CCmdNPXPushPositionMm>("").words(), Words{"ok"});
    // Step 0 differs from both stored positions, so the first pop has to move.
    report(0);

    auto& pop = prepare<NPXI::CCmdNPXPopPositionMm>("<Behavior>1</Behavior>");
    EXPECT_EQ(run(pop).words(), Words{"ok"});
    // The stored position travels as millimetres and comes back as steps: 20 steps, 1.0 mm,
    // "1.00mm/1", then step 20 reported by the axis.
    EXPECT_EQ(CMsgNPXStateChanged::getLast()->getPositionSteps().getValue(), 20);
    EXPECT_EQ(run(pop).words(), Words{"ok"});
    EXPECT_EQ(moves(), (Words{"1.00mm/1", "2.00mm/1"}));
    EXPECT_EQ(run(pop).words(), Words{"failed"});
    EXPECT_TRUE(traced("CCmdNPXPopPositionMm: No Position on Stack"));

    // A pop whose move fails to arrive still succeeds once the move has ended.
    EXPECT_EQ(start<NPXI::CCmdNPXPushPositionMm>("").words(), Words{"ok"});
    // The second pop left the axis at 40, which the push has just stored. Reporting -60 takes it
    // away again, so the next pop needs a real move to 2.0 mm.
    report(-60);
    setStuck(true);
    // The stuck axis doesn't answer, so the pop stays open without a word until a state at step 40
    // ends its nested move.
    auto& waiting = run(pop);
    EXPECT_TRUE(waiting.words().empty());
    report(40);
    EXPECT_EQ(waiting.words(), Words{"ok"});
}

TEST_F(NpxScriptCommands, StepVariableIsTruncatedTowardZero)
{
    report(0);
    struct Case {
        double value;
        const char* behavior;
        const char* move;
    };
    // -12.9 tells truncation from rounding down, which would give -13. Each target differs from
    // the one before, so no case starts at its own target.
    const Case cases[] = {{12.9, "0", "12/0"}, {-12.9, "2", "-12/2"}, {40.0, "0", "40/0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        setVariable("steps", c.value);
        EXPECT_EQ(start<NPXI::CCmdNPXMoveToVariableSteps>("<Variable>\"steps\"</Variable><Behavior>" +
                                                          std::string(c.behavior) + "</Behavior>")
                      .words(),
                  Words{"ok"});
        EXPECT_EQ(moves().back(), c.move);
    }
    // Millimetres from a variable go as steps of the reported mapping.
    setVariable("mm", -1.5);
    EXPECT_EQ(start<NPXI::CCmdNPXMoveToVariableMm>("<Variable>\"mm\"</Variable>").words(), Words{"ok"});
    // -1.5 mm times 20 is step -30. The entry has no "mm", so the command converts before sending,
    // and without a Behavior element the move carries 0.
    EXPECT_EQ(moves().back(), "-30/0");
    EXPECT_EQ(start<NPXI::CCmdNPXPositionMmToVariable>("<Variable>\"here\"</Variable>").words(), Words{"ok"});
    // The axis answered the move at step -30, which the command writes back as -30 / 20 = -1.5 mm.
    EXPECT_EQ(variable("here"), -1.5);
}

TEST_F(NpxScriptCommands, MoveWaitsForExactlyItsTargetAndSkipsTheOneAlreadyReached)
{
    report(20);
    // At 1.0 mm already: success without a move.
    EXPECT_EQ(start<NPXI::CCmdNPXMoveToPositionMm>("<Mm>1.0</Mm>").words(), Words{"ok"});
    EXPECT_TRUE(moves().empty());

    // A responsive axis would report step 50 at once and end the wait before the other states
    // could be tried.
    setStuck(true);
    auto& move = start<NPXI::CCmdNPXMoveToPositionMm>("<Mm>2.5</Mm><Behavior>0</Behavior>");
    EXPECT_EQ(moves(), Words{"2.50mm/0"});
    // One step short of 2.5 mm, which is step 50: the wait allows no tolerance.
    report(49);
    onMachine([] { NeedleAxis::report(PARI::CNullableValue<std::int32_t>()); });
    EXPECT_TRUE(move.words().empty()) << "another position and no position complete nothing";
    report(50);
    EXPECT_EQ(move.words(), Words{"ok"});
}

} // namespace
