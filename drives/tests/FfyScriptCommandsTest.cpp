// The fabric feed Y's script commands against the last state message: the answers while the
// position is unknown, the first-in first-out position store of push and pop, the pop that finds
// the feed there already, the set-point read from a variable or a number text, and the reverse
// feed answer.
#include "drives/FFYI/CCmdFFYIsReverseFeed.h"
#include "drives/FFYI/CCmdFFYMoveToVariableMm.h"
#include "drives/FFYI/CCmdFFYPopPosition.h"
#include "drives/FFYI/CCmdFFYPushPosition.h"
#include "drives/FFYI/CMsgFFYMoveToPositionSteps.h"
#include "drives/FFYI/CMsgFFYSetWorkFeedMm.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"
#include "drives/testsupport/AxisCommandSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using FFYI::CMsgFFYWorkFeedStateChanged;
using Words = std::vector<std::string>;

// Drives the script commands with hand-sent states: each test reports a position through
// reportSteps, runs a command and checks the words it answers, the messages it sent and the text
// it traced. Nothing here answers a move, so the last reported position stands until the test
// reports another.
class FfyScriptCommands : public axistest::AxisCommandSession {
protected:
    void SetUp() override
    {
        AxisCommandSession::SetUp();
        record<FFYI::CMsgFFYMoveToPositionSteps>();
        record<FFYI::CMsgFFYSetWorkFeedMm>();
    }
    // A state as the feed's handler sends it; a null position as at its configuration.
    void reportSteps(PARI::CNullableValue<std::int32_t> steps)
    {
        // The lambda holds steps by reference, so this relies on onMachine returning only after it
        // has run. The tests rely on the same, as they start a command right after a report.
        onMachine([&] {
            CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender state;
            // Only the step position varies. The second value stays null and the bounds stay
            // fixed, so the positions used below, -1 to 30, all lie inside -100 to 100.
            state.send(steps, PARI::CNullableValue<double>(), -100, 100, -5.0F, 5.0F, 0, 0.0F);
        });
    }
    void reportSteps(std::int32_t steps) { reportSteps(PARI::CNullableValue<std::int32_t>(steps)); }
    // Step targets in the order sent since the test began; nothing clears them between commands,
    // so an expectation covers the whole history.
    std::vector<std::int32_t> moves() const
    {
        std::vector<std::int32_t> steps;
        for (const auto& move : sent->of<FFYI::CMsgFFYMoveToPositionSteps>()) steps.push_back(move->getPositionSteps());
        return steps;
    }
};

// Unknown has two forms with separate traces: no state message at all, and a message whose
// position is null. The first half needs a start without any kept state, so one left by an earlier
// test would break it.
TEST_F(FfyScriptCommands, WithoutAKnownPositionTheQueriesFail)
{
    EXPECT_TRUE(CMsgFFYWorkFeedStateChanged::getLast().isNull());
    EXPECT_TRUE(CMsgFFYWorkFeedStateChanged::getLastWorkFeedMm().isNull());
    EXPECT_EQ(start<FFYI::CCmdFFYIsReverseFeed>("").words(), Words{"failed"});
    EXPECT_EQ(start<FFYI::CCmdFFYPushPosition>("").words(), Words{"failed"});
    EXPECT_TRUE(traced("CCmdFFYIsReverseFeed: current position is unknown"));
    EXPECT_TRUE(traced("CCmdFFYPushPosition: current position is unknown"));

    reportSteps(PARI::CNullableValue<std::int32_t>());
    ASSERT_FALSE(CMsgFFYWorkFeedStateChanged::getLast().isNull());
    EXPECT_EQ(start<FFYI::CCmdFFYIsReverseFeed>("").words(), Words{"failed"});
    EXPECT_EQ(start<FFYI::CCmdFFYPushPosition>("").words(), Words{"failed"});
    EXPECT_TRUE(traced("CCmdFFYIsReverseFeed: no valid current position"));
    EXPECT_TRUE(traced("CCmdFFYPushPosition: no valid current position"));
}

TEST_F(FfyScriptCommands, PopTakesTheOldestPositionAndSkipsTheMoveWhenTheFeedIsThere)
{
    // Without any push there is no store at all, which traces another text than the emptied store
    // at the end of this test.
    EXPECT_EQ(start<FFYI::CCmdFFYPopPosition>("").words(), Words{"failed"});
    EXPECT_TRUE(traced("No Position-Context available. Missing CCmdFFYPushPositionMm"));

    reportSteps(10);
    EXPECT_EQ(start<FFYI::CCmdFFYPushPosition>("").words(), Words{"ok"});
    reportSteps(20);
    EXPECT_EQ(start<FFYI::CCmdFFYPushPosition>("").words(), Words{"ok"});
    // Away from both stored positions, so that neither pop can skip its move.
    reportSteps(30);
    // One command object is run again and again. Each run takes the next stored position, and it
    // answers ok without a state that reports arrival.
    auto& pop = prepare<FFYI::CCmdFFYPopPosition>("<Behavior>1 </Behavior>");
    EXPECT_EQ(run(pop).words(), Words{"ok"});
    EXPECT_EQ(run(pop).words(), Words{"ok"});
    EXPECT_EQ(moves(), (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(sent->of<FFYI::CMsgFFYMoveToPositionSteps>().front()->getBehavior(), 1);

    // The feed stands at the stored position: the pop succeeds and sends nothing.
    EXPECT_EQ(start<FFYI::CCmdFFYPushPosition>("").words(), Words{"ok"});
    // The last state still says 30, since nobody answered the moves to 10 and 20. The push
    // therefore stored 30 and the pop finds the feed there.
    EXPECT_EQ(run(pop).words(), Words{"ok"});
    EXPECT_EQ(moves().size(), 2u);

    EXPECT_EQ(run(pop).words(), Words{"failed"});
    EXPECT_TRUE(traced("FFYPopPosition: No Position on Stack"));
}

TEST_F(FfyScriptCommands, SetPointComesFromAVariableOrTheNumberATextBeginsWith)
{
    setVariable("feed", -1.75);
    struct Case {
        const char* text;
        bool sent;
        float feedMm;
    };
    // A leading blank and trailing letters are accepted around a number, while "abc" is neither a
    // variable nor a number. "inf" is turned down as out of range, not as undefined.
    const Case cases[] = {
        {"2.5", true, 2.5F},  {"2.5abc", true, 2.5F}, {" -3", true, -3.0F}, {"feed", true, -1.75F},
        {"abc", false, 0.0F}, {"inf", false, 0.0F},   {"", false, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The recorder keeps the messages of earlier cases, so each case compares the growth of
        // the count: one for a success, none for a failure.
        const std::size_t before = sent->count();
        const auto& outcome =
            start<FFYI::CCmdFFYMoveToVariableMm>("<PositionMm>\"" + std::string(c.text) + "\"</PositionMm>");
        EXPECT_EQ(outcome.words(), Words{c.sent ? "ok" : "failed"});
        ASSERT_EQ(sent->count(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            // Exact comparison works because 2.5, -3 and -1.75 have exact float values.
            EXPECT_EQ(sent->of<FFYI::CMsgFFYSetWorkFeedMm>().back()->getFeedMm(), c.feedMm);
        }
    }
    EXPECT_TRUE(traced("CCmdFFYMoveToVariableMm: Position-Variable: abc not defined!"));
    EXPECT_TRUE(traced("CCmdFFYMoveToVariableMm: Position-Variable: inf out of range!"));
}

// Zero belongs to the forward side. The word "failed" also answers an unknown position, so a
// script can't tell the two apart by the word alone.
TEST_F(FfyScriptCommands, ReverseFeedIsAPositionBelowZero)
{
    const std::pair<std::int32_t, const char*> cases[] = {{-1, "ok"}, {0, "failed"}, {1, "failed"}};
    for (const auto& [steps, word] : cases) {
        SCOPED_TRACE(steps);
        reportSteps(steps);
        EXPECT_EQ(start<FFYI::CCmdFFYIsReverseFeed>("").words(), Words{word});
    }
    EXPECT_EQ(capture.text().find("CCmdFFYIsReverseFeed: CCmdFFYIsReverseFeed"), std::string::npos)
        << "the answer no leaves no trace";
}

} // namespace
