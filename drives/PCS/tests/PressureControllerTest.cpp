// The pressure-controller strategies: the spring's pressure on the fabric against the required
// one, when the step regulates at all (Hold, the drive's state, the window "FFY_Enable"), the PID
// rule's limit, dead zone, integral and derivative, the proportional rule, and the spring rate
// parameter that cannot be used.
#include "drives/PCS/PressureStrategies.h"
#include "drives/PCS/tests/PcsTestSupport.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using ControllerInput = PCSI::IPCSPressureController::CInput;

// Thickness 1.0 calculated and steady, set-point 0.5 mm, 5000 mN required, at the stamp.
ControllerInput typicalInput(bool hold = false, std::int64_t stamp = 1)
{
    // Calculated and steady thickness are equal, so the expected numbers do not depend on which of
    // them a formula takes. The required 5000 mN is 5.0 N, which is below the floor of 5.6 N for
    // this thickness and therefore gets raised.
    PCSI::IPCSFabricThickness::COutput thickness;
    thickness.fill(pcstest::measurement(1.0F, 0, 30.0F, false, 0.5F, hold, stamp), 1.0F, 1.0F, true);
    return ControllerInput(PCSI::IPCSPressureSetting::COutput(5000), thickness);
}

// Tests make a strategy, step it and drop it. Its getters are read from the test's own thread,
// which works because onPressure has finished the step by then.
class PressureController : public pcstest::Strategies {
protected:
    // The expectation is not fatal: a strategy that failed to prepare is still returned, and the
    // failure shows in the test's result.
    template <class Strategy>
    MMU::CRcPtr<Strategy> make()
    {
        MMU::CRcPtr<Strategy> strategy(new Strategy());
        EXPECT_TRUE(prepare(*strategy, pcstest::controllerBody(strategy->getName())));
        return strategy;
    }
    // Returns the new position set-point, which is the input's position less the correction, for
    // example 0.5 - 0.35945 = 0.14055. The output is filled on the pressure thread and read here
    // after the call.
    template <class Strategy>
    float step(MMU::CRcPtr<Strategy>& strategy, const ControllerInput& input)
    {
        PCSI::IPCSPressureController::COutput output;
        onPressure([&] { EXPECT_TRUE(strategy->calculate(input, output)); });
        return output.getPosition();
    }
    // Gives up the test's reference on the pressure thread, where the strategy was initialised and
    // used. Without this call the local pointer would release it on the test's own thread at the
    // end of the test body.
    template <class Strategy>
    void drop(MMU::CRcPtr<Strategy>& strategy)
    {
        onPressure([&] { strategy = MMU::CRcPtr<Strategy>(); });
    }
    // In these tests 0 stands for a resting drive, which always permits regulation unless Hold is
    // set, and 1 for a positioning one, which needs the window as well.
    void driveState(std::int32_t state)
    {
        onPressure([&] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(state); });
    }
    // The strategy keeps the last state it was told, so a test must send false to take the shaft
    // out of the window again.
    void window(bool inWindow)
    {
        onPressure([&] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender().send("FFY_Enable", inWindow, 1,
                                                                                          50000);
        });
    }
};

// Follows one step through the chain: the required 5.6 less the spring's 3.3175 leaves 2.2825,
// which divided by the spring rate is a distance of 3.5945. The P value 0.1 turns that into a
// correction of 0.35945, well outside the dead zone 0.099. Lowering the set-point compresses the
// spring more, hence the subtraction.
TEST_F(PressureController, ComparesTheSpringsPressureWithTheRequiredOne)
{
    auto constant = make<PCS::CPCSPressureControllerStratConstant>();
    // Before any drive state the drive counts as resting: the step regulates.
    const float position = step(constant, typicalInput());
    EXPECT_NEAR(constant->getPressureOnFabric(), 3.3175F, 1e-5); // 3.0 + 0.635 * (1.0 - 0.5)
    EXPECT_NEAR(constant->getPressureRequired(), 5.6F, 1e-5);    // raised to 1.0 * 0.6 + 5.0
    EXPECT_NEAR(constant->getDeviationPressure(), 2.2825F, 1e-5);
    EXPECT_NEAR(constant->getDeviationDistance(), 3.5945F, 1e-4); // / 0.635
    EXPECT_NEAR(constant->getDistanceCorrection(), 0.35945F, 1e-5);
    EXPECT_NEAR(position, 0.14055F, 1e-5);
    drop(constant);

    // The set-point may go below 0 here: 0.5 - 2.76777 is -2.26777, and the test expects it as it
    // is.
    auto floating = make<PCS::CPCSPressureControllerStratFloating>();
    // Outside the anti-windup level the integral stays 0: u = 0.77 * 3.5945, below the limit.
    EXPECT_NEAR(step(floating, typicalInput()), 0.5F - 2.76777F, 1e-4);
    drop(floating);
}

// The steps share one strategy and build on each other: each expectation depends on the drive
// state and window messages sent before it, so their order matters.
TEST_F(PressureController, RegulatesOnlyWhenTheDriveRestsOrTheShaftIsInTheWindow)
{
    auto constant = make<PCS::CPCSPressureControllerStratConstant>();
    EXPECT_FLOAT_EQ(step(constant, typicalInput(true)), 0.5F) << "Hold";
    EXPECT_FLOAT_EQ(constant->getDistanceCorrection(), 0.0F);
    EXPECT_FLOAT_EQ(constant->getPressureOnFabric(), 0.0F) << "nothing computed";

    // No window message has been sent yet, and that counts as being outside the window.
    driveState(1);
    EXPECT_FLOAT_EQ(step(constant, typicalInput()), 0.5F) << "the drive positions, outside the window";
    window(true);
    EXPECT_NEAR(step(constant, typicalInput()), 0.14055F, 1e-5);
    window(false);
    // A step that does not regulate sets the correction back to 0 and hands the position through,
    // but leaves the pressures of the last regulated step standing.
    EXPECT_FLOAT_EQ(step(constant, typicalInput()), 0.5F);
    EXPECT_FLOAT_EQ(constant->getDistanceCorrection(), 0.0F);
    EXPECT_NEAR(constant->getPressureOnFabric(), 3.3175F, 1e-5) << "kept from the last regulated step";
    // The window is still reported as left, so this shows that a resting drive is enough by
    // itself.
    driveState(0);
    EXPECT_NEAR(step(constant, typicalInput()), 0.14055F, 1e-5);
    drop(constant);
}

TEST_F(PressureController, RulesLimitAndIgnoreSmallCorrections)
{
    // Here e is the deviation as a distance and u the correction expected from it.
    struct Case {
        const char* variant;
        float e;
        float u;
    };
    // One first step each (no elapsed time: no integral growth, no derivative).
    const Case cases[] = {
        {"Floating", 0.05F, 0.0F},                                  // 0.0385 is inside the dead zone 0.099
        {"Floating", 5.0F, 2.99F},                                  // 3.85 is limited
        {"Floating", -5.0F, -2.99F}, {"Regulation", 0.05F, 0.033F}, // above its dead zone 0.03
        {"Constant", 50.0F, 5.0F},                                  // not limited
        {"Constant", 0.5F, 0.0F},                                   // 0.05 inside the dead zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " e " + std::to_string(c.e));
        // If the ASSERT in the closure fails, only the closure is left and u stays 0. The
        // comparison below then still runs, after the failure has been recorded.
        float u = 0;
        // The strategy lives entirely inside the closure, so its pointer is released on the
        // pressure thread at the closing brace and no drop is needed.
        onPressure([&] {
            MMU::CRcPtr<PCS::CBasePressureController> strategy;
            const std::string variant(c.variant);
            if (variant == "Floating") {
                strategy = new PCS::CPCSPressureControllerStratFloating();
            } else if (variant == "Regulation") {
                strategy = new PCS::CPCSPressureControllerStratRegulation();
            } else {
                strategy = new PCS::CPCSPressureControllerStratConstant();
            }
            // Set-point and thickness chosen so that the deviation distance is e: with a thickness
            // of 0 the required pressure is 5.0 N and the spring's 3.0 N + 0.635 * (0 - p).
            const float p = (c.e * 0.635F - 2.0F) / 0.635F;
            // For e = 5 the set-point p is (3.175 - 2.0) / 0.635 = 1.8504. The spring then gives
            // 3.0 - 1.175 = 1.825, the deviation is 5.0 - 1.825 = 3.175, and divided by 0.635 that
            // is 5 again.
            PCSI::IPCSFabricThickness::COutput thickness;
            thickness.fill(pcstest::measurement(0.0F, 0, 30.0F, false, p, false, 1), 0.0F, 0.0F, true);
            PCSI::IPCSPressureController::COutput output;
            ASSERT_TRUE(cmditest::readScriptForm(
                *strategy, pcstest::stored(strategy->getName(), pcstest::controllerBody(strategy->getName()))));
            strategy->create(SYMI::CConfirmationTokenPtr());
            strategy->initialise();
            // The required pressure of 0 does not matter, since the floor for thickness 0 raises
            // it to 5.0.
            strategy->calculate(ControllerInput(PCSI::IPCSPressureSetting::COutput(0), thickness), output);
            EXPECT_NEAR(strategy->getDeviationDistance(), c.e, 1e-4);
            u = p - output.getPosition();
        });
        EXPECT_NEAR(u, c.u, 1e-4);
    }
}

// Works on the rule directly, without strategy or pressure thread, so the elapsed time can be
// given in microseconds with each call instead of coming from time stamps.
TEST_F(PressureController, ThePidRuleIntegratesAndDifferentiatesOverTheElapsedTime)
{
    PCS::CBasePressureController::CBaseConfig base(PCS::CSharedGeneralConfig{});
    // The values stand in the order dead zone, anti-windup level, P, D, I, the same order as in
    // controllerStrategy, with D before I.
    const PCS::CPidStrategyConfig config("Pid", {0.03F, 0.99F, 0.66F, 0.033F, 0.044F});
    // The third argument is the inner threshold; with 0 a small deviation does not clear the
    // integral.
    PCS::CPidRule floatingLike(base, config, 0.0F);
    EXPECT_NEAR(floatingLike.calculateCorrection(0.5F, 0), 0.33F, 1e-6);
    EXPECT_FLOAT_EQ(floatingLike.getIntegral(), 0.0F) << "dt 0 adds nothing";
    // 100 ms later: I += 0.1 * 0.044 * 0.6; D = (0.6 - 0.5) * 0.033 / 0.1.
    EXPECT_NEAR(floatingLike.calculateCorrection(0.6F, 100000), 0.396F + 0.00264F + 0.033F, 1e-5);
    EXPECT_NEAR(floatingLike.getIntegral(), 0.00264F, 1e-7);
    // The deviation 1.5 is above the level 0.99, and the integral is cleared rather than frozen at
    // 0.00264.
    floatingLike.calculateCorrection(1.5F, 100000);
    EXPECT_FLOAT_EQ(floatingLike.getIntegral(), 0.0F) << "beyond the anti-windup level";

    // With an inner threshold the integral grows only for deviations between it and the
    // anti-windup level: the second call adds 0.1 * 0.044 * 0.5 = 0.0022.
    PCS::CPidRule regulationLike(base, config, PCS::CPCSPressureControllerStratRegulation::kInnerThreshold);
    regulationLike.calculateCorrection(0.5F, 0);
    regulationLike.calculateCorrection(0.5F, 100000);
    EXPECT_NEAR(regulationLike.getIntegral(), 0.0022F, 1e-7);
    regulationLike.calculateCorrection(0.05F, 100000);
    EXPECT_FLOAT_EQ(regulationLike.getIntegral(), 0.0F) << "inside the inner threshold";
    // The deviation before was 0.05, so without the reset the next call would add a derivative of
    // (0.5 - 0.05) * 0.033 / 0.1 = 0.1485. The integral still grows by 0.0022, because the elapsed
    // time is passed in.
    regulationLike.reset();
    EXPECT_NEAR(regulationLike.calculateCorrection(0.5F, 100000), 0.33F + 0.0022F, 1e-6) << "no derivative after reset";
}

TEST_F(PressureController, IgnoresASpringRateParameterThatIsNotAboveZero)
{
    auto constant = make<PCS::CPCSPressureControllerStratConstant>();
    announce(PCS::CSharedGeneralConfig::kSpringRateParameter, new PARI::CVariant(0.0F));
    // Begins after the announcement has been delivered, so the warning looked for belongs to the
    // step that uses the rate.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_NEAR(step(constant, typicalInput()), 0.14055F, 1e-5) << "the configured 0.635 is used";
    EXPECT_NE(capture.text().find("PCS/Warning"), std::string::npos) << capture.text();
    // A usable value takes effect after a refused one: 3.0 + 1.27 * 0.5 = 3.635.
    announce(PCS::CSharedGeneralConfig::kSpringRateParameter, new PARI::CVariant(1.27F));
    step(constant, typicalInput());
    EXPECT_NEAR(constant->getPressureOnFabric(), 3.635F, 1e-5);
    drop(constant);
}

} // namespace
