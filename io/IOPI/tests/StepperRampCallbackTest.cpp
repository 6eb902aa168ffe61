// The ramp callback's brackets: only the outermost reaches the implementation, and the defaults
// that a callback must not rely on stop the program.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include "io/IOPI/tests/StepperRampTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

namespace {

// Keeps every default.
class PlainCallback : public IOPI::IStepperRampStrategy::IStepperRampCB {};

} // namespace

TEST(StepperRampCallback, OnlyTheOutermostBracketReachesTheCallback)
{
    ramptest::RecordingCallback callback;
    callback.beginNested(3);
    callback.beginNested(1);
    callback.addStep(100);
    callback.endNested();
    callback.beginNested(7);
    callback.endNested();
    callback.endNested();
    callback.beginNested(2);
    callback.endNested();
    EXPECT_EQ(callback.text(), "begin 3, step 100, end, begin 2, end");
}

TEST(StepperRampCallbackDeathTest, ClosingMoreBracketsThanOpenedOrTurningWithoutSupportStops)
{
    const auto stops = ::testing::ExitedWithCode(TCSI::kAssertionExitCode);
    PlainCallback callback;
    EXPECT_EXIT(callback.endNested(), stops, "Assertion failed");
    EXPECT_EXIT(callback.toggleDirection(), stops, "Assertion failed");
    // An inverted ramp asks a callback to turn.
    auto down = ramptest::strategyOf(ramptest::document({ramptest::invertedRamp("Down", {1000})}), "Down");
    ASSERT_FALSE(down.isNull());
    std::int32_t steps = 0;
    std::int32_t timeUs = 0;
    EXPECT_EXIT(down->calculate(steps, timeUs, &callback), stops, "Assertion failed");
}
