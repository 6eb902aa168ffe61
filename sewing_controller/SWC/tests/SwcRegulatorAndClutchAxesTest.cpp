// The stitch-regulator and needle-bar-clutch axes on real threads, and the helper's rounding.
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/axes/CSwcAxisNeedleBarClutch.h"
#include "sewing_controller/SWC/axes/CSwcAxisZRL.h"
#include "sewing_controller/SWC/tests/SwcAxisTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The tests drive the axes through onController and read what the attached receivers got with
// received(), which hands over the messages since its last call, so each expected list covers just
// the steps before it. Texts the axes trace are looked up in traces.
class RegulatorAndClutch : public swctest::AxisBench {};

TEST(CSWCHelper, RoundsHalvesAwayFromZero)
{
    struct Case {
        double in;
        std::int32_t out;
    };
    // 2.5 to 3 rules out rounding halves to even, -2.5 to -3 rules out adding 0.5 and flooring,
    // which gives -2, and 1999.9996 to 2000 rules out cutting off the fraction.
    for (const Case& c : {Case{2.5, 3}, Case{-2.5, -3}, Case{-0.4, 0}, Case{2.4999, 2}, Case{1999.9996, 2000}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(SWC::CSWCHelper::roundToLong(c.in), c.out);
    }
}

TEST_F(RegulatorAndClutch, TheStitchRegulatorGetsTheLengthInMicrometresEvenWithMovesOff)
{
    attachStitchRegulator();
    SWC::CSwcAxisZRL axis;
    onController([&] {
        SWC::CSwcLogicalAxis::setMovesEnabled(false);
        axis.doMove(2.5f);
        axis.doMove(2.5004f); // within 0.001 mm
        axis.doMove(-2.5f);   // differs before the sign is dropped
    });
    // Three moves give two messages: 2.5004 is 0.0004 mm from the last length and is dropped,
    // while -2.5 is 5 mm away, so it is sent again as the same 2500.
    EXPECT_EQ(received(), (Lines{"ASL length 2500", "ASL length 2500"}));
    EXPECT_NE(traces.text().find(" value is negative !!!! \"ASL\" needs a unsigned long"), std::string::npos);
}

TEST_F(RegulatorAndClutch, TheStitchRegulatorsLimitsComeFromItsLastRange)
{
    SWC::CSwcAxisZRL axis;
    float lower = 0.0f;
    float upper = 0.0f;
    // Starts at 9 so that the 0 expected before any range is known has to be written by the call.
    std::int32_t upperSteps = 9;
    onController([&] {
        axis.getMaxValueLowerBound(lower);
        axis.getMaxValueUpperBound(upper);
        axis.getMaxValueUpperBound(upperSteps);
    });
    EXPECT_FLOAT_EQ(lower, -4.0f);
    EXPECT_FLOAT_EQ(upper, 4.0f);
    EXPECT_EQ(upperSteps, 0);
    EXPECT_NE(traces.text().find("CSwcAxisZRL::getMaxValue() --> value is invalid --> default value used instead"),
              std::string::npos);

    struct Case {
        float resolution;
        std::int32_t upperSteps, minLowerSteps;
    };
    // The range is in micrometres: 6000 is 6 mm, which makes 120 steps of 0.05 mm, and the minimum
    // 200 becomes -0.2 mm or -4 steps as a lower bound. A resolution of 0 is not divided by; 60
    // and -2 are the same lengths in steps of 0.1 mm.
    for (const Case& c : {Case{0.05f, 120, -4}, Case{0.0f, 60, -2}}) {
        SCOPED_TRACE(c.resolution);
        reportStitchRegulatorRange(200, 6000, c.resolution);
        std::int32_t minLowerSteps = 0;
        float minUpper = 0.0f;
        onController([&] {
            axis.getMaxValueUpperBound(upperSteps);
            axis.getMinValueLowerBound(minLowerSteps);
            axis.getMinValueUpperBound(minUpper);
        });
        EXPECT_EQ(upperSteps, c.upperSteps);
        EXPECT_EQ(minLowerSteps, c.minLowerSteps);
        EXPECT_FLOAT_EQ(minUpper, 0.2f);
    }
}

TEST_F(RegulatorAndClutch, TheClutchCommandsOnlyWhileDeclutchingIsEnabledAndTakesBackAStandingClutch)
{
    SWC::CSwcAxisNeedleBarClutch axis;
    bool answered = true;
    onController([&] { answered = axis.enable(); });
    EXPECT_FALSE(answered) << "no receiver";
    EXPECT_NE(traces.text().find(" !!! no NeedleBarClutch available !!!"), std::string::npos);

    attachNeedleBarClutch();
    bool value = true;
    onController([&] {
        // The enable() without a receiver failed, so declutching is still off here. The dropped
        // move does not count as a command either, which is why getValue turns value from true to
        // false.
        axis.doMove(true); // declutching disabled and nothing standing: nothing
        axis.getValue(value);
        axis.enable();
        axis.doMove(true);
        axis.doMove(true);
    });
    EXPECT_FALSE(value) << "the last command, before any state message";
    EXPECT_EQ(received(), (Lines{"NBC declutch on", "NBC command 1", "NBC command 1"}));

    onController([&] {
        SWC::CSwcLogicalAxis::setMovesEnabled(false);
        // With moves off this sends nothing and must leave the standing 1 remembered, or the later
        // doMove(false) would have nothing to take back.
        axis.doMove(false);
        SWC::CSwcLogicalAxis::setMovesEnabled(true);
        axis.disable();
        // Goes out although declutching is off again, so that the clutch is not left engaged by
        // the earlier 1. The next doMove(false) finds nothing standing and stays silent.
        axis.doMove(false); // takes back the standing 1
        axis.doMove(false);
    });
    EXPECT_EQ(received(), (Lines{"NBC declutch off", "NBC command 0"}));

    // The last command was 0, so a true answer can come from the state message alone, which takes
    // precedence over the command.
    reportNeedleBarClutch(true);
    onController([&] { axis.getValue(value); });
    EXPECT_TRUE(value) << "the reported state";
}

TEST_F(RegulatorAndClutch, TheClutchFlagsAreStoredWithoutMessages)
{
    attachNeedleBarClutch();
    SWC::CSwcAxisNeedleBarClutch axis;
    onController([&] {
        axis.setMyIsNeedleBarClutchInvolved(true);
        // Lets doMove(true) through just as enable() does, but without the "NBC declutch on"
        // message.
        axis.setMyNeedleBarClutchHasToBeEnabled(true);
        axis.setMyNeedleBarClutchHasToBeEngaged(true);
        axis.setNeedleBarClutchSpeedRestriction(1200);
        axis.doMove(true);
    });
    EXPECT_TRUE(axis.getMyIsNeedleBarClutchInvolved());
    EXPECT_TRUE(axis.getMyNeedleBarClutchHasToBeEnabled());
    EXPECT_TRUE(axis.getMyNeedleBarClutchHasToBeEngaged());
    EXPECT_EQ(axis.getNeedleBarClutchSpeedRestriction(), 1200);
    EXPECT_EQ(received(), (Lines{"NBC command 1"})) << "the flag set alone sent no declutch message";
}

} // namespace
