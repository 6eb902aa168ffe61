// The pressure-setting strategies: the correction table's interpolation in table order, each
// variant's start and limits with the spring's minimum, and the smoothing over the last pressures.
#include "drives/PCS/PressureStrategies.h"
#include "drives/PCS/tests/PcsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Correction = PCS::CBasePressureSetting::CThicknessCorrection;

// Below the first and above the last point the correction of the end point holds, without
// extrapolation. Between two points it moves linearly, also downwards: at 1.5 between 0 and 2 it
// is 2000 - 0.75 * 1000 = 1250.
TEST(CThicknessCorrection, InterpolatesBetweenTheNeighboursInTableOrder)
{
    struct Case {
        const char* table;
        pcstest::Points points;
        float x;
        std::int32_t correction;
    };
    const pcstest::Points two = {{1.0F, 1000}, {3.0F, 2000}};
    // A table needs at least two points to have an effect: a single one gives 0 even at its own
    // thickness. Two points of equal thickness leave no distance to divide by, and the later one's
    // correction is expected.
    const Case cases[] = {
        {"none", {}, 1.0F, 0},
        {"one point", {{1.0F, 1000}}, 1.0F, 0},
        {"two", two, 2.0F, 1500},
        {"two", two, 0.5F, 1000}, // only the upper point
        {"two", two, 5.0F, 2000}, // only the lower point
        {"two", two, 1.0F, 1000},
        {"two", two, 2.999F, 1999}, // 1000 + trunc(999.5)
        {"equal thickness", {{1.0F, 1000}, {1.0F, 3000}}, 1.0F, 3000},
        {"falling corrections", {{0.0F, 2000}, {2.0F, 1000}}, 1.5F, 1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " at " + std::to_string(c.x));
        Correction correction;
        // The order of the addPoint calls is the table order that the lookup relies on. Each point
        // is a fresh object handed over to the table.
        for (const auto& [thickness, value] : c.points) {
            correction.addPoint(new Correction::CThicknToPressurePoint(thickness, value));
        }
        EXPECT_EQ(correction.getCorrection(c.x), c.correction);
    }
}

class PressureSetting : public pcstest::Strategies {
protected:
    template <class Strategy>
    MMU::CRcPtr<Strategy> make(const pcstest::SettingValues& values = {})
    {
        // The strategy is configured before any step, so the smoothing starts empty for each one
        // made.
        MMU::CRcPtr<Strategy> strategy(new Strategy());
        EXPECT_TRUE(prepare(*strategy, pcstest::settingBody(strategy->getName(), values)));
        return strategy;
    }
    // The pressure set-point for the nominal pressure at the steady thickness.
    template <class Strategy>
    std::int32_t step(MMU::CRcPtr<Strategy>& strategy, std::int32_t nominal, float steady = 0.0F)
    {
        PCSI::IPCSFabricThickness::COutput thickness;
        // Only the steady thickness is set and the calculated one stays 0, so a correction taken
        // from the wrong one would show in the result.
        thickness.fill(pcstest::measurement(0, 0, 0), steady, 0.0F, true);
        PCSI::IPCSPressureSetting::COutput output;
        onPressure(
            [&] { EXPECT_TRUE(strategy->calculate(PCSI::IPCSPressureSetting::CInput(nominal, thickness), output)); });
        return output.getPressure();
    }
    template <class Strategy>
    void drop(MMU::CRcPtr<Strategy>& strategy)
    {
        onPressure([&] { strategy = MMU::CRcPtr<Strategy>(); });
    }
};

TEST_F(PressureSetting, EachVariantStartsAndLimitsItsOwnWay)
{
    // The lower limit is SpringF0, not the PressureMin of 5000 in the configuration: 1000 is
    // raised to 3000 only.
    auto regulation = make<PCS::CPCSPressureSettingStratRegulation>();
    EXPECT_EQ(step(regulation, 30000), 22000) << "PressureMax";
    EXPECT_EQ(step(regulation, 1000), 3000) << "the spring's minimum, 3.0 N";
    EXPECT_EQ(step(regulation, 8000), 8000);
    drop(regulation);

    auto constant = make<PCS::CPCSPressureSettingStratConstant>();
    EXPECT_EQ(step(constant, 30000), 22000);
    EXPECT_EQ(step(constant, 1000), 1000) << "no lower limit";
    drop(constant);

    // The fraction is cut off, so 3203.2 becomes 3203.
    auto floating = make<PCS::CPCSPressureSettingStratFloating>();
    // (3.0 + 0.635 * 2.0 * 0.16) * 1000 = 3203.2, whatever the nominal pressure.
    EXPECT_EQ(step(floating, 30000), 3203);
    EXPECT_EQ(step(floating, 0), 3203);
    drop(floating);
}

TEST_F(PressureSetting, FollowsTheSpringMinimumParameter)
{
    auto regulation = make<PCS::CPCSPressureSettingStratRegulation>();
    // The parameter arrives as a whole number in mN and is read back in N, hence 2500 and 2.5. It
    // replaces the configured 3000 as the lower limit, so a nominal 1000 is now raised to 2500.
    announce(PCS::CSharedGeneralConfig::kSpringMinPressureParameter, new PARI::CVariant(std::int32_t{2500}));
    EXPECT_FLOAT_EQ(regulation->getSharedConfig().getSpringMinPressure(), 2.5F);
    EXPECT_EQ(step(regulation, 1000), 2500);
    drop(regulation);
}

TEST_F(PressureSetting, AddsTheCorrectionOfTheSteadyThicknessBeforeTheLimit)
{
    // The first value is the smoothing count; 1 keeps the two steps independent. At thickness 2.0
    // the correction is 1500, and 21000 + 2000 = 23000 is what the limit then cuts to 22000.
    auto constant = make<PCS::CPCSPressureSettingStratConstant>({1, {{1.0F, 1000}, {3.0F, 2000}}});
    EXPECT_EQ(step(constant, 10000, 2.0F), 11500);
    EXPECT_EQ(step(constant, 21000, 3.0F), 22000) << "limited after the correction";
    drop(constant);
}

TEST_F(PressureSetting, AveragesTheLatestPressuresAcrossNominalChanges)
{
    // Until three pressures are there, the mean is taken over those present: (3000 + 3001) / 2 =
    // 3000.5 gives 3000. The fourth step pushes out the first, and 12004 / 3 is cut to 4001.
    auto constant = make<PCS::CPCSPressureSettingStratConstant>({3, {}});
    EXPECT_EQ(step(constant, 3000), 3000);
    EXPECT_EQ(step(constant, 3001), 3000);
    EXPECT_EQ(step(constant, 3003), 3001);
    EXPECT_EQ(step(constant, 6000), 4001) << "3001, 3003, 6000";
    // Without the emptying, the next result would be (3003 + 6000 + 6000) / 3 = 5001.
    onPressure([&] { constant->initialise(); });
    EXPECT_EQ(step(constant, 6000), 6000) << "initialise empties the smoothing";
    drop(constant);
}

} // namespace
