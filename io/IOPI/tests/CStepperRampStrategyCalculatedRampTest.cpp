// The calculated ramp: its step times in 24.8 fixed point with C's truncation, the run phase in
// blocks of at most 255, the strategies between the phases, and exactly as many steps as asked.
#include "io/IOPI/ramps/CStepperRampStrategyCalculatedRamp.h"

#include "io/IOPI/tests/StepperRampTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>

namespace {

using ramptest::calculatedRamp;
using ramptest::document;
using ramptest::run;
using ramptest::strategyOf;

struct RampCase {
    int maxStepUs;
    int minStepUs;
    std::int32_t steps;
    const char* events;
    std::int32_t timeUsUsed;
};

// Time budget of the runs below; what the ramp used is the budget minus what is left.
constexpr std::int32_t kBudgetUs = 100000;

const RampCase kRamps[] = {
    // Accelerates to the middle and mirrors the step times on the way down, no run phase.
    {2000, 500, 10,
     "begin 1, step 2000, step 1200, step 933, step 790, step 697, step 697, step 790, step 933, step 1200, "
     "step 2000, end",
     11240},
    {2000, 500, 9,
     "begin 1, step 2000, step 1200, step 933, step 790, step 697, step 790, step 933, step 1200, step 2000, end",
     11240 - 697},
    // The run at 1000 µs starts after the second step and lasts to the end; the deceleration
    // block stays empty.
    {2000, 1000, 10, "begin 1, step 2000, step 1200, end, begin 8, step 1000, end, begin 1, end", 11200},
    // 4 steps up, 14 at 700 µs, and 2 down from the fixed-point value the acceleration left.
    {2000, 700, 20,
     "begin 1, step 2000, step 1200, step 933, step 790, end, begin 14, step 700, end, begin 1, step 700, step 1161, "
     "end",
     16584},
    {2000, 500, 1, "begin 1, step 2000, end", 2000},
    {2000, 500, 2, "begin 1, step 2000, step 2000, end", 4000},
    // The first update already reaches the run speed: one step at the start speed and the rest
    // at the run speed, exactly as many steps as asked.
    {1000, 1000, 10, "begin 1, step 1000, end, begin 9, step 1000, end", 10000},
    {3000, 4000, 3, "begin 1, step 3000, end, begin 2, step 4000, end", 11000},
    // Nothing at all for no steps or backward steps.
    {2000, 500, 0, "", 0},
    {2000, 500, -5, "", 0},
};

} // namespace

TEST(CStepperRampStrategyCalculatedRamp, StepTimesFollowTheFixedPointRampWithCTruncation)
{
    for (const RampCase& c : kRamps) {
        SCOPED_TRACE(std::to_string(c.maxStepUs) + "/" + std::to_string(c.minStepUs) + " µs, " +
                     std::to_string(c.steps) + " steps");
        auto ramp = strategyOf(document({calculatedRamp("Ramp", c.minStepUs, c.maxStepUs)}), "Ramp");
        ASSERT_FALSE(ramp.isNull());
        ramptest::Run result = run(*ramp, c.steps, kBudgetUs);
        EXPECT_EQ(result.callback.text(), c.events);
        EXPECT_EQ(result.steps, c.steps > 0 ? 0 : c.steps);
        EXPECT_EQ(kBudgetUs - result.timeUs, c.timeUsUsed);
    }
}

TEST(CStepperRampStrategyCalculatedRamp, EveryRampMakesExactlyTheStepsItIsGiven)
{
    // Start speeds, run speeds and lengths around the places where the phases change.
    const int starts[] = {0, 1, 300, 1000, 2000, 5000, 65535};
    const int runs[] = {0, 1, 250, 500, 999, 1000, 1001, 4000, 65535};
    const std::int32_t lengths[] = {1, 2, 3, 4, 5, 7, 8, 20, 21, 255, 256, 600, 1001};
    for (int start : starts) {
        for (int runSpeed : runs) {
            auto ramp = strategyOf(document({calculatedRamp("Ramp", runSpeed, start)}), "Ramp");
            ASSERT_FALSE(ramp.isNull());
            for (std::int32_t length : lengths) {
                SCOPED_TRACE(std::to_string(start) + "/" + std::to_string(runSpeed) + " µs, " + std::to_string(length));
                ramptest::Run result = run(*ramp, length, 0);
                const std::vector<std::uint16_t> steps = result.callback.executedSteps();
                ASSERT_EQ(steps.size(), static_cast<std::size_t>(length));
                EXPECT_EQ(result.steps, 0);
                EXPECT_EQ(-result.timeUs, std::accumulate(steps.begin(), steps.end(), std::int64_t{0}));
                EXPECT_EQ(result.callback.events.back(), "end") << "every block is closed";
            }
        }
    }
}

TEST(CStepperRampStrategyCalculatedRamp, LongRunsGoOutInBlocksOf255AndTheNamedStrategiesRunBetweenThePhases)
{
    const std::string text = document({
        calculatedRamp("Ramp", 500, 2000, "RunCurrent", "RampCurrent"),
        ramptest::group(
            "CStepperRampStrategyRoot", "Selections",
            {ramptest::node("CStepperRampStrategyUseCurrentTable", "RunCurrent", ramptest::simple("TableIdx", "1")),
             ramptest::node("CStepperRampStrategyUseCurrentTable", "RampCurrent", ramptest::simple("TableIdx", "0"))}),
    });
    auto ramp = strategyOf(text, "Ramp");
    ASSERT_FALSE(ramp.isNull());
    ramptest::Run result = run(*ramp, 1000, 0);
    // 9 steps up (2000 ... 507 µs), 984 at 500 µs in three full blocks and one of 219, then 7 steps
    // down, the first at 500 µs and the others from the fixed-point value the acceleration left.
    EXPECT_EQ(result.callback.text(),
              "begin 1, step 2000, step 1200, step 933, step 790, step 697, step 630, step 580, step 540, step 507, "
              "end, "
              "begin 1, use 1, end, "
              "begin 255, step 500, end, begin 255, step 500, end, begin 255, step 500, end, begin 219, step 500, end, "
              "begin 1, use 0, end, "
              "begin 1, step 500, step 522, step 577, step 653, step 772, step 993, step 1655, end");
    EXPECT_EQ(result.callback.executedSteps().size(), 1000u);
    EXPECT_EQ(result.steps, 0);
}
