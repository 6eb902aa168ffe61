// The strategy nodes other than the calculated ramp: what each drives, how the nodes with
// children share a move, how the choosing nodes choose, and the current tables built when read.
#include "io/IOPI/tests/StepperRampTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using ramptest::bestSpeed;
using ramptest::calculatedRamp;
using ramptest::delay;
using ramptest::document;
using ramptest::group;
using ramptest::invertedRamp;
using ramptest::node;
using ramptest::run;
using ramptest::simple;
using ramptest::simpleRamp;
using ramptest::strategyOf;

} // namespace

// Signs show in what is left over. Forward steps are taken off the steps given and backward steps
// are added to them, while time is used up in both directions. The inverted ramp reverses the
// direction before its block and reverses it back afterwards, so a node that runs next finds the
// direction unchanged.
TEST(StepperRampNodes, SimpleRampsStepForwardOrBackwardInOneBlock)
{
    const std::string text = document({simpleRamp("Up", {3000, 2000, 1000}), invertedRamp("Down", {1000, 2000})});
    auto up = strategyOf(text, "Up");
    auto down = strategyOf(text, "Down");
    // strategyOf only records a failure and may still hand back a null pointer, so the test has to
    // stop here before anything is dereferenced.
    ASSERT_FALSE(up.isNull() || down.isNull());
    EXPECT_EQ(up->getSteps(), 3);
    EXPECT_EQ(down->getSteps(), -2);

    ramptest::Run forward = run(*up, 3, 10000);
    EXPECT_EQ(forward.callback.text(), "begin 1, step 3000, step 2000, step 1000, end");
    EXPECT_EQ(forward.steps, 0);
    EXPECT_EQ(forward.timeUs, 4000);

    // With no steps given, two backward steps leave 0 - (-2) = 2. The time goes below zero instead
    // of stopping there: 1000 - (1000 + 2000) = -2000.
    ramptest::Run backward = run(*down, 0, 1000);
    EXPECT_EQ(backward.callback.text(), "toggle, begin 1, step 1000, step 2000, end, toggle");
    EXPECT_EQ(backward.steps, 2);
    EXPECT_EQ(backward.timeUs, -2000);
}

// A delay takes time but no steps, so the 7 steps given come back untouched. A delay of 0 still
// opens and closes one empty block.
TEST(StepperRampNodes, DelayGoesOutInPiecesOfAtMost10000MicrosecondsInOneBlock)
{
    struct Case {
        std::int64_t delayUs;
        const char* events;
    };
    const Case cases[] = {
        {25000, "begin 1, time 10000, time 10000, time 5000, end"},
        {10000, "begin 1, time 10000, end"},
        {0, "begin 1, end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delayUs);
        auto pause = strategyOf(document({delay("Pause", c.delayUs)}), "Pause");
        ASSERT_FALSE(pause.isNull());
        EXPECT_EQ(pause->getSteps(), 0);
        ramptest::Run result = run(*pause, 7, 30000);
        EXPECT_EQ(result.callback.text(), c.events);
        EXPECT_EQ(result.steps, 7);
        // For the first case 30000 - 25000 = 5000 is left; the pieces add up to the whole delay.
        EXPECT_EQ(result.timeUs, 30000 - c.delayUs);
    }
}

TEST(StepperRampNodes, ChildrenWithFixedStepsTakeTheirOwnAndTheCalculatedRampTheRest)
{
    // The calculated ramp gets 20 - 3 - 3 = 14 steps, so that the whole move leaves none.
    const std::string text = document({simpleRamp("In", {3000, 3000, 3000}), calculatedRamp("Ramp", 500, 2000),
                                       simpleRamp("Out", {3000, 3000, 3000})});
    bool good = false;
    auto root = ramptest::readRoot(text, &good);
    ASSERT_TRUE(good);
    // The two simple ramps count 3 steps each and the calculated ramp reports 1, however many it
    // will be given: 3 + 1 + 3 = 7.
    EXPECT_EQ(root->getSteps(), 7);
    ramptest::Run result = run(*root, 20, 0);
    EXPECT_EQ(result.steps, 0);
    // The 14 steps in the middle are seven falling times and the same seven mirrored. The move is
    // too short to reach the minimum of 500 µs, so the ramp turns round at 580.
    const std::vector<std::uint16_t> expected = {3000, 3000, 3000, 2000, 1200, 933,  790,  697,  630,  580,
                                                 580,  630,  697,  790,  933,  1200, 2000, 3000, 3000, 3000};
    EXPECT_EQ(result.callback.executedSteps(), expected);
}

TEST(StepperRampNodes, StepRangeRunsTheUpperChildOnlyForMoreStepsThanItsRange)
{
    // The tag, not the order or the name, decides which side of the range a child serves.
    // simpleRamp takes no tag, so this child is built with node directly.
    const std::string lowerEqual =
        ramptest::node("CStepperRampStrategySimpleRamp", "Short", ramptest::list("Ramp", {5000, 5000, 5000, 5000}),
                       "StrategyLowerEqualStepRange");
    const std::string upper = calculatedRamp("Long", 500, 2000, "", "", "StrategyUpperStepRange");
    auto range = strategyOf(document({ramptest::stepRange("ByDistance", 4, lowerEqual, upper)}), "ByDistance");
    ASSERT_FALSE(range.isNull());
    EXPECT_EQ(range->getSteps(), 1) << "the smaller of 4 and 1";
    EXPECT_EQ(run(*range, 4, 0).callback.text(), "begin 1, step 5000, step 5000, step 5000, step 5000, end");
    // Five steps are one more than the range of 4, so the upper child takes the whole move, not
    // just the step beyond the range. With an odd count the fastest step, 933, stands alone in the
    // middle.
    EXPECT_EQ(run(*range, 5, 0).callback.text(), "begin 1, step 2000, step 1200, step 933, step 1200, step 2000, end");
}

TEST(StepperRampNodes, ProxyRunsTheStrategyItNamesAnywhereInTheFile)
{
    // The target comes after the proxy and outside the proxy's group. A lookup limited to
    // siblings, or to nodes already read, would not find it.
    const std::string text = document({
        group("CStepperRampStrategyRoot", "Moves", {ramptest::proxy("Forward", "Default")}),
        simpleRamp("Default", {1500, 1500}),
    });
    auto forward = strategyOf(text, "Forward");
    ASSERT_FALSE(forward.isNull());
    EXPECT_EQ(forward->getSteps(), 2);
    EXPECT_EQ(run(*forward, 2, 0).callback.text(), "begin 1, step 1500, step 1500, end");
}

TEST(StepperRampNodes, AsLateAsPossibleWaitsTheTimeLeftOverBeforeItsChildren)
{
    auto late = strategyOf(
        document({group("CStepperRampStrategyAsLateAsPossible", "Late", {simpleRamp("Steps", {4000, 4000})})}), "Late");
    ASSERT_FALSE(late.isNull());
    // 8000 µs of steps in a budget of 30000: 22000 µs first, then the steps.
    ramptest::Run fits = run(*late, 2, 30000);
    EXPECT_EQ(fits.callback.text(),
              "begin 1, time 10000, time 10000, time 2000, end, begin 1, step 4000, step 4000, end");
    EXPECT_EQ(fits.steps, 0);
    EXPECT_EQ(fits.timeUs, 0);
    // Steps that do not fit, or no time to spare: no waiting.
    EXPECT_EQ(run(*late, 3, 30000).callback.text(), "begin 1, step 4000, step 4000, end");
    // The steps need 8000 µs and only 5000 are given. The node still makes them and reports the
    // shortfall as 5000 - 8000 = -3000.
    ramptest::Run overrun = run(*late, 2, 5000);
    EXPECT_EQ(overrun.callback.text(), "begin 1, step 4000, step 4000, end");
    EXPECT_EQ(overrun.timeUs, -3000);
}

TEST(StepperRampNodes, RepeatableRampRepeatsItsChildrenInBlocksOf255)
{
    auto repeated = strategyOf(
        document({group("CStepperRampStrategyRepeatableRamp", "Repeat", {simpleRamp("Pair", {1000, 2000})})}),
        "Repeat");
    ASSERT_FALSE(repeated.isNull());
    // The children make 2 steps per round, yet the node reports 0, because the number of rounds
    // depends on the steps it is given.
    EXPECT_EQ(repeated->getSteps(), 0);
    // 1001 steps hold 500 pairs (the odd step stays), in blocks of 255 and 245.
    ramptest::Run result = run(*repeated, 1001, 0);
    // The children are driven once per block and the count in "begin" stands for the repeats, so
    // 500 rounds need only two blocks: 255 + 245.
    EXPECT_EQ(result.callback.text(), "begin 255, step 1000, step 2000, end, begin 245, step 1000, step 2000, end");
    EXPECT_EQ(result.steps, 1);
    // The time covers every repeat, not just the steps driven once: 500 rounds of 3000 µs.
    EXPECT_EQ(result.timeUs, -1500000);
    EXPECT_EQ(result.callback.executedSteps().size(), 1000u);

    // Children that make no forward step are not repeated at all.
    auto still =
        strategyOf(document({group("CStepperRampStrategyRepeatableRamp", "Still", {delay("Pause", 100)})}), "Still");
    ASSERT_FALSE(still.isNull());
    // A round of 0 steps gives no number of rounds for 10 steps. The node then drives nothing, and
    // even the 100 µs of its child are not taken from the time.
    ramptest::Run nothing = run(*still, 10, 500);
    EXPECT_EQ(nothing.callback.text(), "");
    EXPECT_EQ(nothing.steps, 10);
    EXPECT_EQ(nothing.timeUs, 500);
}

TEST(StepperRampNodes, BestSpeedChoosesAmongTheChildrenThatUseTheStepsUp)
{
    // Each child makes 2 steps; with a budget of 10000 µs they leave the time given.
    const auto pair = [](const char* name, int leftUs) {
        // Splits the time used over two equal steps: 500 left gives 4750 each, -50 gives 5025.
        // Keep leftUs even, or the division drops a microsecond and the child leaves a different
        // time.
        const std::int64_t stepUs = (10000 - leftUs) / 2;
        return simpleRamp(name, {stepUs, stepUs});
    };
    struct Case {
        bool fastest;
        std::vector<std::string> children;
        const char* chosen;
    };
    // The winner is not always the first child, so picking by position would fail. In the last
    // case A and C would leave 9900 and 9700 µs, far more than B, and lose only because they make
    // 1 and 3 steps instead of 2.
    const Case cases[] = {
        // Closest fit of the budget: 200 µs to spare beats 500; an overrun never beats a fit.
        {false, {pair("A", 500), pair("B", 200), pair("C", -50)}, "B"},
        // Among overruns the smallest one.
        {false, {pair("A", -800), pair("B", -50), pair("C", -400)}, "B"},
        // An exact fit stays chosen.
        {false, {pair("A", 0), pair("B", 300)}, "A"},
        // Fastest: the most time to spare.
        {true, {pair("A", 500), pair("B", 2000), pair("C", -50)}, "B"},
        // Children that do not use the steps up are no candidates.
        {true, {simpleRamp("A", {100}), pair("B", 0), simpleRamp("C", {100, 100, 100})}, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fastest ? "fastest, " : "closest, ") + c.chosen);
        auto best = strategyOf(document({bestSpeed("Best", c.fastest, c.children)}), "Best");
        ASSERT_FALSE(best.isNull());
        // The expected events come from running the named child alone. The children of a case
        // differ in their step times, so equal text means that this child was chosen.
        auto chosen = strategyOf(document({bestSpeed("Best", c.fastest, c.children)}), c.chosen);
        ASSERT_FALSE(chosen.isNull());
        EXPECT_EQ(run(*best, 2, 10000).callback.text(), run(*chosen, 2, 10000).callback.text());
    }
    // Without a candidate nothing happens.
    auto none = strategyOf(document({bestSpeed("Best", true, {simpleRamp("A", {100})})}), "Best");
    ASSERT_FALSE(none.isNull());
    ramptest::Run nothing = run(*none, 2, 10000);
    EXPECT_EQ(nothing.callback.text(), "");
    EXPECT_EQ(nothing.steps, 2);
    // The step count still comes from the only child, although that child is no candidate for a
    // move of 2 steps.
    EXPECT_EQ(none->getSteps(), 1);
}

TEST(StepperRampNodes, StepsAndTimeStayWithin32BitsAtTheirLimits)
{
    auto ramp = strategyOf(document({calculatedRamp("Ramp", 65535, 65535)}), "Ramp");
    ASSERT_FALSE(ramp.isNull());
    // 100000 steps of 65535 µs take 6553500000 µs, more than 32 bits hold. The time must stop at
    // the lowest value instead of wrapping round.
    std::int32_t steps = 100000;
    std::int32_t timeUs = std::numeric_limits<std::int32_t>::min() + 5;
    ramp->calculate(steps, timeUs, nullptr);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(timeUs, std::numeric_limits<std::int32_t>::min());

    // A negative delay gives time back. Taking -2147483648 from 2147483646 would make 4294967294,
    // so the result must stop at the highest 32-bit value.
    auto pause = strategyOf(document({delay("Pause", std::numeric_limits<std::int32_t>::min())}), "Pause");
    ASSERT_FALSE(pause.isNull());
    timeUs = std::numeric_limits<std::int32_t>::max() - 1;
    pause->calculate(steps, timeUs, nullptr);
    EXPECT_EQ(timeUs, std::numeric_limits<std::int32_t>::max());
}

TEST(StepperRampNodes, CurrentTableNodesOnlySpeakToTheCallback)
{
    const std::string text = document({
        node("CStepperRampStrategySetCurrentTable", "Raw", simple("TableIdx", "3") + ramptest::list("Table", {68, -1})),
        node("CStepperRampStrategyUseCurrentTable", "Use", simple("TableIdx", "3")),
        node("CStepperRampStrategyUseCurrentTableItemIndex", "Item", simple("ItemIdx", "5")),
        node("CStepperRampStrategyUseStepDivisor", "Divisor", simple("StepDivisor", "4")),
    });
    bool good = false;
    auto root = ramptest::readRoot(text, &good);
    ASSERT_TRUE(good);
    ramptest::Run result = run(*root, 0, 0);
    // Only the table selection opens a block of its own here; the other three nodes call the
    // callback outside any block.
    EXPECT_EQ(result.callback.text(), "table 3 2, begin 1, use 3, end, item 5, divisor 4");
    // The words are read as signed numbers and passed on as unsigned ones, so -1 arrives as
    // 0xFFFFFFFF.
    EXPECT_EQ(result.callback.lastTable, (std::vector<std::uint32_t>{68, 0xFFFFFFFF}));
    EXPECT_EQ(result.callback.tableOwner, root->find("Raw").get()) << "the node that holds the table";
    EXPECT_EQ(result.steps, 0);
    EXPECT_EQ(result.timeUs, 0);
}

TEST(StepperRampNodes, ATableSelectionInsideARepeatedBlockKeepsTheBlock)
{
    auto repeated =
        strategyOf(document({group("CStepperRampStrategyRepeatableRamp", "Repeat",
                                   {node("CStepperRampStrategyUseCurrentTable", "Use", simple("TableIdx", "3")),
                                    simpleRamp("Step", {1000})})}),
                   "Repeat");
    ASSERT_FALSE(repeated.isNull());
    ramptest::Run result = run(*repeated, 3, 0);
    // The selection's own bracket lies inside the repeated block and so does not reach the
    // callback. If it did, "begin 1" and "end" would cut the block of 3 apart.
    EXPECT_EQ(result.callback.text(), "begin 3, use 3, step 1000, end");
    EXPECT_EQ(result.callback.executedSteps().size(), 3u);
}

TEST(StepperRampNodes, TablesBuiltWhenReadHoldTheCoilCodesAndTheScaledSineAndCosine)
{
    const std::vector<std::int64_t> three(16, 3);
    const std::vector<std::int64_t> minusOne(16, -1);
    const std::string text = document({
        node("CStepperRampStrategySetCurrentTableZB2", "ZB2",
             simple("TableIdx", "0") + ramptest::list("CoilA", three) + ramptest::list("CoilB", minusOne)),
        node("CStepperRampStrategySetCurrentTableZB2", "Levels",
             simple("TableIdx", "0") + ramptest::list("CoilA", {3, 2, 1, 0, -1, -2, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
                 ramptest::list("CoilB", std::vector<std::int64_t>(16, 0))),
        node("CStepperRampStrategySetCalculatedCurrentTable", "Forward",
             simple("TableIdx", "1") + simple("CurrentFactor", "1.0") + simple("ReverseOrder", "0")),
        node("CStepperRampStrategySetCalculatedCurrentTable", "Reverse",
             simple("TableIdx", "1") + simple("CurrentFactor", "0.5") + simple("ReverseOrder", "1")),
    });
    // Returns an empty table when the strategy is missing, so the checks below fail without a null
    // pointer being used.
    const auto tableOf = [&text](const char* name) {
        auto strategy = strategyOf(text, name);
        ramptest::RecordingCallback callback;
        std::int32_t steps = 0;
        std::int32_t timeUs = 0;
        if (!strategy.isNull()) {
            strategy->calculate(steps, timeUs, &callback);
        }
        return callback.lastTable;
    };
    // Coil A fills the upper hex digit and coil B the lower one: level 3 gives 0 and level -1
    // gives B, hence 0x0B.
    EXPECT_EQ(tableOf("ZB2"), std::vector<std::uint32_t>(16, 0x0B));
    const std::vector<std::uint32_t> levels = tableOf("Levels");
    ASSERT_EQ(levels.size(), 16u);
    // Coil B stays at level 0, which gives the lower digit 4 throughout, so only the upper digit
    // follows coil A from 3 down to -3.
    EXPECT_EQ(std::vector<std::uint32_t>(levels.begin(), levels.begin() + 7),
              (std::vector<std::uint32_t>{0x04, 0x24, 0x34, 0x44, 0xB4, 0xA4, 0x84}));

    // The 32 entries cover a full turn in steps of 11.25°, so entries 4, 8, 16 and 24 stand at
    // 45°, 90°, 180° and 270°. The top byte holds the size of the cosine and the next one that of
    // the sine. The lowest byte holds their signs, cosine in its upper digit and sine in its
    // lower: 0 for positive, 4 for zero, 8 for negative.
    const std::vector<std::uint32_t> forward = tableOf("Forward");
    ASSERT_EQ(forward.size(), 32u);
    EXPECT_EQ(forward[0], 0xFF000004u) << "cosine 255, sine 0";
    EXPECT_EQ(forward[4], (180u << 24) | (180u << 16)) << "cos 45° = sin 45°: 0.7071 × 255 truncated";
    EXPECT_EQ(forward[8], 0x00FF0040u) << "cosine 0, sine 255";
    EXPECT_EQ(forward[16], 0xFF000084u) << "cosine -255, sine 0";
    EXPECT_EQ(forward[24], 0x00FF0048u) << "cosine 0, sine -255";

    // Backwards: positions 0, 31, 30, ... at half current.
    const std::vector<std::uint32_t> reverse = tableOf("Reverse");
    ASSERT_EQ(reverse.size(), 32u);
    // Half of 255 is 127.5, truncated to 127.
    EXPECT_EQ(reverse[0], (127u << 24) | 0x04u);
    EXPECT_EQ(reverse[8], (127u << 16) | 0x48u) << "position 24: sine -127";
}
