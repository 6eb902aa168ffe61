// The fabric-thickness strategies: which angles fall into the feed-dog windows at which speeds,
// how down and up heights pair into lift samples and how many are kept, the elasticity from them,
// and each variant's thickness rule.
#include "drives/PCS/PressureStrategies.h"
#include "drives/PCS/tests/PcsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ThicknessInput = PCSI::IPCSFabricThickness::CInput;
using ThicknessOutput = PCSI::IPCSFabricThickness::COutput;

TEST(CFeedDogWindow, ClassifiesAnglesByTheWindowsThatMoveWithTheSpeed)
{
    PCS::CFeedDogWindow window;
    window.setAngles(275.0F, 90.0F, 140.0F, 220.0F, 15.0F, 6.0F);
    EXPECT_FLOAT_EQ(window.getDownEnd(), 450.0F);
    EXPECT_FLOAT_EQ(window.getUpEnd(), 220.0F);
    struct Case {
        std::int32_t speed;
        float angle;
        bool forceDown;
        bool in;
        bool up;
    };
    const Case cases[] = {
        {0, 30.0F, false, true, false},   // read as 390 in 275..450
        {0, 275.0F, false, true, false},  // the begin belongs to the window
        {0, 90.0F, false, true, false},   // and the end
        {0, 250.0F, false, false, false}, // between the windows
        {0, 140.0F, false, true, true},
        {0, 220.0F, false, true, true},
        {0, 250.0F, true, true, false},     // forced down, whatever the angle
        {600, 320.0F, false, false, false}, // the down window begins at 329 at 600 rpm
        {600, 330.0F, false, true, false},
        {600, 160.0F, false, false, false}, // the up window begins at 161.6
        {600, 162.0F, false, true, true},
        {2000, 10.0F, false, false, false}, // above 1944 rpm the down window holds nothing
        {2000, 215.0F, false, true, true},
        {2300, 219.0F, false, false, false}, // above 2222 rpm nor does the up window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " rpm, " + std::to_string(c.angle) + " deg");
        EXPECT_EQ(window.classify(c.speed, c.angle, c.forceDown), c.in);
        EXPECT_EQ(window.isInWindow(), c.in);
        EXPECT_EQ(window.isUpWindow(), c.up);
    }
}

class FabricThickness : public pcstest::Strategies {
protected:
    template <class Strategy>
    MMU::CRcPtr<Strategy> make(const pcstest::ThicknessValues& values = {})
    {
        MMU::CRcPtr<Strategy> strategy(new Strategy());
        EXPECT_TRUE(prepare(*strategy, pcstest::thicknessBody(strategy->getName(), values)));
        return strategy;
    }
    template <class Strategy>
    ThicknessOutput step(Strategy& strategy, const ThicknessInput& input)
    {
        ThicknessOutput output;
        onPressure([&] { EXPECT_TRUE(strategy.calculate(input, output)); });
        return output;
    }
    // A height in the down window (30 deg) or the up window (180 deg) at standstill.
    static ThicknessInput down(float height) { return pcstest::measurement(height, 0, 30.0F); }
    static ThicknessInput up(float height) { return pcstest::measurement(height, 0, 180.0F); }

    template <class Strategy>
    void drop(MMU::CRcPtr<Strategy>& strategy)
    {
        onPressure([&] { strategy = MMU::CRcPtr<Strategy>(); });
    }
};

TEST_F(FabricThickness, PairsHeightsIntoLiftSamples)
{
    auto strategy = make<PCS::CPCSFabricThicknessStratConstant>();
    // The second down height replaces the first; the second up height waits for the next down.
    for (const ThicknessInput& input : {down(1.0F), down(1.2F), up(2.0F), up(2.1F), down(1.1F)}) {
        step(*strategy, input);
    }
    const auto& samples = strategy->getMeasurement().getSamples();
    ASSERT_EQ(samples.size(), 2U);
    EXPECT_FLOAT_EQ(samples[0].downHeight, 1.2F);
    EXPECT_FLOAT_EQ(samples[0].upHeight, 2.0F);
    EXPECT_FLOAT_EQ(samples[0].lift, 0.8F);
    EXPECT_FLOAT_EQ(samples[1].downHeight, 1.1F);
    EXPECT_FLOAT_EQ(samples[1].upHeight, 2.1F);
    EXPECT_NEAR(samples[1].lift, 1.0F, 1e-6);
    // Only the first up height of a pair counts.
    step(*strategy, up(1.5F));
    step(*strategy, up(1.9F));
    step(*strategy, down(1.0F));
    ASSERT_EQ(samples.size(), 3U);
    EXPECT_FLOAT_EQ(samples[2].upHeight, 1.5F);
    drop(strategy);
}

TEST_F(FabricThickness, DropsPairsWhoseLiftReachesALimit)
{
    auto strategy = make<PCS::CPCSFabricThicknessStratConstant>();
    // The limits are 1.05 + 0.16 and -0.16, both exclusive.
    struct Case {
        float down;
        float up;
    };
    for (const Case c : {Case{0.0F, 1.05F + 0.16F}, Case{0.16F, 0.0F}, Case{1.0F, 2.3F}}) {
        SCOPED_TRACE(c.up - c.down);
        step(*strategy, down(c.down));
        step(*strategy, up(c.up));
        EXPECT_TRUE(strategy->getMeasurement().getSamples().empty());
    }
    step(*strategy, up(1.5F)); // the pair was dropped: this up height waits again
    step(*strategy, down(1.0F));
    EXPECT_EQ(strategy->getMeasurement().getSamples().size(), 1U);
    drop(strategy);
}

TEST_F(FabricThickness, KeepsTheLatestSamplesAndMeasuresTheElasticityFromEnough)
{
    auto strategy = make<PCS::CPCSFabricThicknessStratConstant>({5, 5, 0});
    const float lifts[] = {0.1F, 0.5F, 0.5F, 0.5F, 0.7F, 0.8F};
    for (int i = 0; i < 6; ++i) {
        step(*strategy, down(1.0F));
        step(*strategy, up(1.0F + lifts[i]));
        const auto& measurement = strategy->getMeasurement();
        if (i < 4) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(measurement.getElasticity(), 0.0F) << "the default below five samples";
            EXPECT_FLOAT_EQ(measurement.getRelativeDeviation(), 1.0F);
            EXPECT_FLOAT_EQ(measurement.getDeviationBand(), 1.05F);
        }
    }
    const auto& samples = strategy->getMeasurement().getSamples();
    ASSERT_EQ(samples.size(), 5U);
    EXPECT_FLOAT_EQ(samples.front().lift, 0.5F) << "the oldest, 0.1, is gone";
    EXPECT_FLOAT_EQ(samples.back().lift, 0.8F);
    // Mean 0.6, deviation sqrt((0.01 * 3 + 0.01 + 0.04) / 4) = sqrt(0.02).
    EXPECT_NEAR(strategy->getMeasurement().getMean(), 0.6F, 1e-5);
    EXPECT_NEAR(strategy->getMeasurement().getElasticity(), 1.0F - 0.6F / 1.05F, 1e-5);
    EXPECT_NEAR(strategy->getMeasurement().getRelativeDeviation(), 0.141421F / 1.05F, 1e-5);
    EXPECT_NEAR(strategy->getMeasurement().getExpectedLift(), 0.6F, 1e-5);
    drop(strategy);
}

TEST_F(FabricThickness, OutsideTheWindowsKeepsTheThicknessAndIsNotUpdated)
{
    auto strategy = make<PCS::CPCSFabricThicknessStratRegulation>();
    step(*strategy, down(1.5F));
    const ThicknessOutput output = step(*strategy, pcstest::measurement(3.0F, 0, 250.0F, false, 0.7F, true, 42));
    EXPECT_FALSE(output.isUpdated());
    EXPECT_FLOAT_EQ(output.getSteady(), 1.5F);
    EXPECT_FLOAT_EQ(output.getCalculated(), 1.5F);
    // The rest comes from the input.
    EXPECT_FLOAT_EQ(output.getPosition(), 0.7F);
    EXPECT_TRUE(output.isHold());
    EXPECT_EQ(output.getTimeStamp(), 42);
    drop(strategy);
}

TEST_F(FabricThickness, EachVariantHasItsOwnRule)
{
    auto floating = make<PCS::CPCSFabricThicknessStratFloating>();
    // At 800 rpm in the down window without force: Steady follows, Calculated stays.
    ThicknessOutput output = step(*floating, pcstest::measurement(1.4F, 800, 30.0F));
    EXPECT_TRUE(output.isUpdated());
    EXPECT_FLOAT_EQ(output.getSteady(), 1.4F);
    EXPECT_FLOAT_EQ(output.getCalculated(), 0.0F);
    output = step(*floating, pcstest::measurement(1.2F, 800, 30.0F, true));
    EXPECT_FLOAT_EQ(output.getCalculated(), 1.2F) << "forced down";
    output = step(*floating, up(2.0F));
    EXPECT_FLOAT_EQ(output.getCalculated(), 1.6F) << "the mean of 2.0 and 1.2";
    drop(floating);

    auto constant = make<PCS::CPCSFabricThicknessStratConstant>();
    for (const ThicknessInput& input : {down(1.3F), up(2.2F), down(0.9F)}) {
        output = step(*constant, input);
        EXPECT_FLOAT_EQ(output.getCalculated(), 0.0F);
    }
    EXPECT_FLOAT_EQ(output.getSteady(), 0.9F);
    drop(constant);

    // Regulation with fewer samples than the minimum: the expected lift is the feed dog's whole
    // lift (elasticity 0) and the band is the whole lift too.
    auto regulation = make<PCS::CPCSFabricThicknessStratRegulation>();
    output = step(*regulation, down(1.0F));
    EXPECT_FLOAT_EQ(output.getCalculated(), 1.0F);
    EXPECT_FLOAT_EQ(output.getSteady(), 1.0F);
    struct Case {
        float up;
        float calculated;
    };
    // d = up - 1.05 - 1.0; beyond the band 1.05 it counts less the band, within it not at all.
    for (const Case c : {Case{3.0F, 1.0F}, Case{4.0F, 1.9F}, Case{0.5F, 0.5F}}) {
        SCOPED_TRACE(c.up);
        output = step(*regulation, up(c.up));
        EXPECT_NEAR(output.getCalculated(), c.calculated, 1e-5);
        step(*regulation, down(1.0F));
    }
    drop(regulation);
}

} // namespace
