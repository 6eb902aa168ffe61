// The presser foot's move commands against the stepper's state messages: what each sends for a
// variable or a number text, which states end each wait (a move under way ends none), the move
// that finds the foot there already, and the kept values before any message.
#include "drives/PFPI/CCmdPFPStepperMoveToPosition.h"
#include "drives/PFPI/CCmdPFPStepperMoveToPositionMm.h"
#include "drives/PFPI/CCmdPFPStepperMoveToVariableMm.h"
#include "drives/PFPI/CCmdPFPStepperMoveToVariablePosition.h"
#include "drives/PFPI/CMsgPFPControlUnit.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPosition.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPositionMm.h"
#include "drives/PFPI/CMsgPFPStepperStateChanged.h"
#include "drives/testsupport/AxisCommandSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using PFPI::CMsgPFPStepperStateChanged;
using Words = std::vector<std::string>;
using Steps = PARI::CNullableValue<std::int32_t>;

// The tests play the stepper's part: start() runs a command, the fixture records the move messages
// it sends, and the report functions send the state messages that may end its wait.
class PfpScriptCommands : public axistest::AxisCommandSession {
protected:
    void SetUp() override
    {
        AxisCommandSession::SetUp();
        record<PFPI::CMsgPFPStepperMoveToPosition>();
        record<PFPI::CMsgPFPStepperMoveToPositionMm>();
    }
    void reportStanding(std::int32_t steps) { report(Steps(steps), Steps()); }
    void reportMoving(std::int32_t target) { report(Steps(), Steps(target)); }
    // A report carries one or the other: a standing foot has a position and a null target, a
    // moving foot a null position and its target.
    void report(const Steps& position, const Steps& next)
    {
        onMachine([&] { CMsgPFPStepperStateChanged::CMsgPFPStepperStateChangedSender().send(position, next, 0, 400); });
    }
    // Holds the step moves since the test began in the order sent, so back() is the latest;
    // millimetre moves are left out.
    std::vector<std::int32_t> stepMoves() const
    {
        std::vector<std::int32_t> steps;
        for (const auto& move : sent->of<PFPI::CMsgPFPStepperMoveToPosition>())
            steps.push_back(move->getPositionSteps());
        return steps;
    }
};

TEST_F(PfpScriptCommands, KeptValuesAreEmptyBeforeAnyMessage)
{
    EXPECT_TRUE(CMsgPFPStepperStateChanged::getLast().isNull());
    EXPECT_FALSE(PFPI::CMsgPFPControlUnit::getLastActive());
    onMachine([] { PFPI::CMsgPFPControlUnit::CMsgPFPControlUnitSender().send(true); });
    EXPECT_TRUE(PFPI::CMsgPFPControlUnit::getLastActive());
}

TEST_F(PfpScriptCommands, StepsCommandSendsTheWholeNumberOfAVariableOrText)
{
    setVariable("lift", -300.7);
    struct Case {
        const char* text;
        bool sent;
        std::int32_t steps;
    };
    // The leading number counts and the rest is dropped: "12abc" gives 12. Fractions are cut
    // towards zero, so -300.7 gives -300 (rounding down would give -301) and 12.9 gives 12, not
    // 13. "abc" is neither a set variable nor a number and must fail.
    const Case cases[] = {{"12abc", true, 12}, {"lift", true, -300}, {"12.9", true, 12}, {"abc", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The recorded messages pile up over the cases, so each case compares with the count just
        // before its own start.
        const std::size_t before = sent->count();
        auto& outcome =
            start<PFPI::CCmdPFPStepperMoveToVariablePosition>("<Position>\"" + std::string(c.text) + "\"</Position>");
        ASSERT_EQ(sent->count(), before + (c.sent ? 1 : 0));
        if (!c.sent) {
            EXPECT_EQ(outcome.words(), Words{"failed"});
            continue;
        }
        EXPECT_EQ(stepMoves().back(), c.steps);
        // Ends this command's wait before the next case starts. It also leaves the foot at -300
        // before the "12.9" case, so that no case begins with the foot already at its target.
        reportStanding(c.steps);
        EXPECT_EQ(outcome.words(), Words{"ok"});
    }
    EXPECT_TRUE(traced("CCmdPFPStepperMoveToVariablePosition: Position-Variable: abc not defined!"));
}

TEST_F(PfpScriptCommands, MillimetreCommandsEndOnAnyStandingPosition)
{
    auto& literal = start<PFPI::CCmdPFPStepperMoveToPositionMm>("<PositionMm>2.5 </PositionMm>");
    auto& variable = start<PFPI::CCmdPFPStepperMoveToVariableMm>("<PositionMm>\"3.25mm\"</PositionMm>");
    // Both commands are waiting at the same time from here on, so each report below reaches the
    // two of them.
    ASSERT_EQ(sent->of<PFPI::CMsgPFPStepperMoveToPositionMm>().size(), 2u);
    EXPECT_EQ(sent->of<PFPI::CMsgPFPStepperMoveToPositionMm>()[1]->getPositionMm(), 3.25);
    reportMoving(120);
    EXPECT_TRUE(literal.words().empty()) << "a move under way ends no wait";
    EXPECT_TRUE(variable.words().empty());
    // 77 has no relation to 2.5 or 3.25 mm: these commands wait for a position that is not null
    // and compare it with nothing.
    reportStanding(77);
    EXPECT_EQ(literal.words(), Words{"ok"});
    EXPECT_EQ(variable.words(), Words{"ok"});
}

TEST_F(PfpScriptCommands, AMillimetreCommandWithoutAFiniteHeightFailsAndSendsNothing)
{
    // "1e999" is a well-formed number but lies beyond the range of a double, so it has to fail
    // like the infinities.
    for (const char* text : {"nan", "inf", "-inf", "1e999"}) {
        SCOPED_TRACE(text);
        auto& outcome =
            start<PFPI::CCmdPFPStepperMoveToPositionMm>("<PositionMm>" + std::string(text) + "</PositionMm>");
        EXPECT_EQ(outcome.words(), Words{"failed"});
    }
    auto& variable = start<PFPI::CCmdPFPStepperMoveToVariableMm>("<PositionMm>\"inf\"</PositionMm>");
    EXPECT_EQ(variable.words(), Words{"failed"});
    EXPECT_TRUE(sent->of<PFPI::CMsgPFPStepperMoveToPositionMm>().empty());
    EXPECT_TRUE(traced("CCmdPFPStepperMoveToPositionMm: PositionMm nan is no height: no move"));
    EXPECT_TRUE(traced("CCmdPFPStepperMoveToPositionMm: PositionMm -inf is no height: no move"));
    EXPECT_EQ(CMsgPFPStepperStateChanged::getReceiverCount(), 0u) << "nothing waits";
}

TEST_F(PfpScriptCommands, StepsMoveWaitsForItsTargetAndSkipsAMoveToWhereTheFootStands)
{
    // The kept state must say 40 before the command starts: the command then answers at once and
    // sends no move.
    reportStanding(40);
    EXPECT_EQ(start<PFPI::CCmdPFPStepperMoveToPosition>("<PositionSteps>40 </PositionSteps>").words(), Words{"ok"});
    EXPECT_TRUE(stepMoves().empty());

    auto& move = start<PFPI::CCmdPFPStepperMoveToPosition>("<PositionSteps>90 </PositionSteps>");
    EXPECT_EQ(stepMoves(), (std::vector<std::int32_t>{90}));
    // The target 90 of a move under way is no arrival, and neither is standing at 60; just the
    // standing position 90 ends the wait.
    reportMoving(90);
    reportStanding(60);
    EXPECT_TRUE(move.words().empty());
    reportStanding(90);
    EXPECT_EQ(move.words(), Words{"ok"});
    EXPECT_EQ(CMsgPFPStepperStateChanged::getReceiverCount(), 0u) << "the receivers left the channel";
}

} // namespace
