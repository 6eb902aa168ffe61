// The fabric feed X's conversions and script commands: millimetres and steps through the last
// state's mapping, the move in millimetres that waits for its target in steps, and the push and
// pop in millimetres whose nested move the pop waits for.
#include "drives/FFXI/CCmdFFXPopPositionMm.h"
#include "drives/FFXI/CCmdFFXPushPositionMm.h"
#include "drives/FFXI/CCmdFFXSetWorkFeedMm.h"
#include "drives/FFXI/CMsgFFXMoveToPositionSteps.h"
#include "drives/FFXI/CMsgFFXWorkFeedStateChanged.h"
#include "drives/testsupport/AxisCommandSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using FFXI::CMsgFFXWorkFeedStateChanged;
using Words = std::vector<std::string>;
using Steps = PARI::CNullableValue<std::int32_t>;

// SetUp starts recording before a test runs a command, because moves() reads back only what was
// recorded. The tests play the axis handler themselves through report(), so they decide when a
// move has arrived.
class FfxScriptCommands : public axistest::AxisCommandSession {
protected:
    void SetUp() override
    {
        AxisCommandSession::SetUp();
        record<FFXI::CMsgFFXMoveToPositionSteps>();
    }
    // 0..100 steps over 0..10 mm, 0 mm at step 50.
    void report(const Steps& steps)
    {
        onMachine([&] {
            CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedSender().send(steps, 0, 100, 0.0F, 10.0F, 50, 0.0F);
        });
    }
    std::vector<std::int32_t> moves() const
    {
        std::vector<std::int32_t> steps;
        for (const auto& move : sent->of<FFXI::CMsgFFXMoveToPositionSteps>()) steps.push_back(move->getPositionSteps());
        return steps;
    }
};

// Both conversions are static and use the last state sent. Until there is one they answer null,
// and the command fails with a trace instead of sending a move.
TEST_F(FfxScriptCommands, ConversionsUseTheLastStatesMapping)
{
    EXPECT_TRUE(CMsgFFXWorkFeedStateChanged::mmToSteps(1.0F).isNull());
    EXPECT_TRUE(CMsgFFXWorkFeedStateChanged::stepsToMm(1).isNull());
    EXPECT_EQ(start<FFXI::CCmdFFXSetWorkFeedMm>("<Mm>1.0 </Mm>").words(), Words{"failed"});
    EXPECT_TRUE(traced("FFX not yet initialized. Missing CMsgFFXWorkFeedStateChanged"));

    // A state without a position is enough, as the conversions need only its mapping. The offset
    // from the origin is rounded, half away from zero, before the origin is added: 1.25 mm is 12.5
    // steps, giving 50 + 13 = 63, and -1.25 mm gives 50 - 13 = 37, where rounding 37.5 itself
    // would give 38.
    report(Steps());
    EXPECT_EQ(CMsgFFXWorkFeedStateChanged::mmToSteps(1.25F).getValue(), 63);
    EXPECT_EQ(CMsgFFXWorkFeedStateChanged::mmToSteps(-1.25F).getValue(), 37);
    EXPECT_FLOAT_EQ(CMsgFFXWorkFeedStateChanged::stepsToMm(63).getValue(), 1.3F);
}

TEST_F(FfxScriptCommands, SetWorkFeedWaitsForTheStateAtItsTarget)
{
    report(Steps(60));
    EXPECT_EQ(start<FFXI::CCmdFFXSetWorkFeedMm>("<Mm>1.0 </Mm>").words(), Words{"ok"}) << "there already";
    EXPECT_TRUE(moves().empty());

    // -2 mm lies 20 steps below the origin, so the target is 30. The command ends only on a state
    // with exactly that position: a null position and step 31 both leave it waiting.
    auto& move = start<FFXI::CCmdFFXSetWorkFeedMm>("<Mm>-2.0 </Mm>");
    EXPECT_EQ(moves(), (std::vector<std::int32_t>{30}));
    EXPECT_EQ(sent->of<FFXI::CMsgFFXMoveToPositionSteps>().front()->getBehavior(), 0);
    report(Steps());
    report(Steps(31));
    EXPECT_TRUE(move.words().empty());
    report(Steps(30));
    EXPECT_EQ(move.words(), Words{"ok"});
}

TEST_F(FfxScriptCommands, PopMovesToTheOldestPositionInMillimetres)
{
    // Push fails while no position is known, and pop fails while no push has created the store it
    // reads from.
    EXPECT_EQ(start<FFXI::CCmdFFXPushPositionMm>("").words(), Words{"failed"});
    EXPECT_EQ(start<FFXI::CCmdFFXPopPositionMm>("").words(), Words{"failed"});
    EXPECT_TRUE(traced("No Position-Context available. Missing CCmdFFXPushPositionMm"));

    report(Steps(63));
    EXPECT_EQ(start<FFXI::CCmdFFXPushPositionMm>("").words(), Words{"ok"});
    report(Steps(37));
    EXPECT_EQ(start<FFXI::CCmdFFXPushPositionMm>("").words(), Words{"ok"});

    // One prepared pop runs three times, and each run uses up one entry, oldest first. The feed
    // stands at 37 here, so the run to 63 really has to wait.
    auto& pop = prepare<FFXI::CCmdFFXPopPositionMm>("");
    auto& first = run(pop);
    EXPECT_EQ(moves(), (std::vector<std::int32_t>{63}));
    EXPECT_TRUE(first.words().empty()) << "waits for its nested move";
    report(Steps(63));
    EXPECT_EQ(first.words(), Words{"ok"});

    auto& second = run(pop);
    report(Steps(37));
    EXPECT_EQ(second.words(), Words{"ok"});
    EXPECT_EQ(moves(), (std::vector<std::int32_t>{63, 37}));
    EXPECT_EQ(run(pop).words(), Words{"failed"});
    EXPECT_TRUE(traced("CCmdFFXPopPositionMm: No Position on Stack"));
}

TEST_F(FfxScriptCommands, TerminatedPopLeavesNoMoveWaiting)
{
    report(Steps(63));
    EXPECT_EQ(start<FFXI::CCmdFFXPushPositionMm>("").words(), Words{"ok"});
    report(Steps(37));
    EXPECT_EQ(start<FFXI::CCmdFFXPushPositionMm>("").words(), Words{"ok"});
    auto& pop = prepare<FFXI::CCmdFFXPopPositionMm>("");
    run(pop);
    // The pop is still waiting at this point, since 63 was not reported. A receiver count of 0
    // after settle() shows that its nested move has given up its subscription too.
    ASSERT_TRUE(runOn(sessionThread, [&] { pop.terminate(); }));
    settle();
    EXPECT_EQ(CMsgFFXWorkFeedStateChanged::getReceiverCount(), 0u);
    // The next run starts afresh with the next position.
    auto& again = run(pop);
    // Step 37 ends this run, so the terminated run had already used up the entry for 63; otherwise
    // this one would still wait for 63.
    report(Steps(37));
    EXPECT_EQ(again.words(), Words{"ok"});
}

} // namespace
