// The thread tension's conversions between tensions (in tenths) and stepper positions: the bent
// line through the calibrated positions with its fallback to the factory positions, the straight
// line shifted by the user's adjustment and its inverse, and the step range that holds targets
// inside the configured one and writes a wrong calibrated bound back once. The parameters are
// announced on the machine thread, where the conversions run and their requests are recorded.
#include "drives/TTAKX1/CDeviceUnitRange.h"
#include "drives/TTAKX1/CTension2StepperLinearBend.h"
#include "drives/TTAKX1/CTension2StepperZB.h"
#include "drives/testsupport/AxisCommandSession.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using TTAKX1::CTTAHandler;

// Writes down every change request of the calibration parameters as "id=default value".
class TensionChangeRequests : public partest::ChangeRequests {
public:
    TensionChangeRequests() : partest::ChangeRequests({375, 376, 427, 428, 429}) {}
    std::vector<std::string> lines() const
    {
        return partest::ChangeRequests::lines([](const PARI::ParameterConstPtr& parameter) {
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
            const std::string text = value.isNull() ? "null" : std::to_string(value->getLong());
            return std::to_string(parameter->getId()) + "=" + text;
        });
    }
};

class TensionMappings : public axistest::AxisCommandSession {
protected:
    void SetUp() override
    {
        AxisCommandSession::SetUp();
        record<PARI::CMsgPARSaveParameterSettings>();
        ASSERT_TRUE(runOn(machineThread, [this] { changes = std::make_unique<TensionChangeRequests>(); }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(machineThread, [this] { changes.reset(); }));
        AxisCommandSession::TearDown();
    }
    // Announces the parameter with its factory value and, when given, a TEMP value.
    template <class T>
    void announce(std::uint16_t id, T factory, std::optional<T> temp = std::nullopt)
    {
        onMachine([=] {
            PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(factory))));
            if (temp) parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(*temp)));
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        });
    }
    // The calibration of the bent line: done flag and the two positions as TEMP values.
    void calibrate(bool done, std::int32_t low, std::int32_t high)
    {
        announce<bool>(CTTAHandler::CTension2StepperLinearBend::kStepsDoneId, false, done);
        announce<std::int32_t>(CTTAHandler::CTension2StepperLinearBend::kLowerStepsId, 100, low);
        announce<std::int32_t>(CTTAHandler::CTension2StepperLinearBend::kHigherStepsId, 400, high);
    }
    std::optional<std::int32_t> toSteps(CTTAHandler::ITension2StepperPosition& mapping, double tensionTimes10)
    {
        std::optional<std::int32_t> result;
        onMachine([&] {
            std::int32_t steps = -99999;
            if (mapping.toStepperPosition(tensionTimes10, steps)) result = steps;
        });
        return result;
    }
    std::optional<double> toTension(CTTAHandler::ITension2StepperPosition& mapping, std::int32_t steps)
    {
        std::optional<double> result;
        onMachine([&] {
            double tension = -99999;
            if (mapping.toTension(steps, tension)) result = tension;
        });
        return result;
    }
    std::vector<std::string> requests()
    {
        std::vector<std::string> copy;
        EXPECT_TRUE(runOn(machineThread, [&] { copy = changes->lines(); }));
        return copy;
    }
    std::size_t saves() const { return sent->of<PARI::CMsgPARSaveParameterSettings>().size(); }

    static std::string bend(double low, double high, double turningPoint, double factor)
    {
        return "<root><Tension2StepperLinearBend><CalibrationTensionLow>" + std::to_string(low) +
               "</CalibrationTensionLow><CalibrationTensionHigh>" + std::to_string(high) +
               "</CalibrationTensionHigh><TensionTurningPoint>" + std::to_string(turningPoint) +
               "</TensionTurningPoint><TensionHighFactor>" + std::to_string(factor) +
               "</TensionHighFactor></Tension2StepperLinearBend></root>";
    }
    static std::string zb(double tensionMin, double tensionMax, std::int32_t stepMin, std::int32_t stepMax)
    {
        return "<root><Tension2StepperZB><TensionMin>" + std::to_string(tensionMin) + "</TensionMin><TensionMax>" +
               std::to_string(tensionMax) + "</TensionMax><StepMin>" + std::to_string(stepMin) + "</StepMin><StepMax>" +
               std::to_string(stepMax) + "</StepMax></Tension2StepperZB></root>";
    }

    std::unique_ptr<TensionChangeRequests> changes;
};

TEST_F(TensionMappings, BentLineRunsThroughTheCalibratedPositionsAndTurnsSteeper)
{
    CTTAHandler::CTension2StepperLinearBend mapping;
    ASSERT_TRUE(cmditest::readScriptForm(mapping, bend(20, 80, 50, 2)));
    calibrate(false, 100, 400);

    struct Case {
        double tension;
        std::int32_t steps;
    };
    const Case cases[] = {{20, 100}, {30, 133}, {50, 200}, {70, 333}, {80, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tension);
        EXPECT_EQ(toSteps(mapping, c.tension), c.steps);
    }
    ASSERT_TRUE(toTension(mapping, 333).has_value());
    EXPECT_NEAR(*toTension(mapping, 333), 69.95, 1e-9);
    EXPECT_NEAR(*toTension(mapping, 133), 29.9, 1e-9);
    // A usable calibration is taken as it is, whatever its done flag says.
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(saves(), 0u);
}

TEST_F(TensionMappings, BentLineWithoutARisingLineConvertsNothing)
{
    struct Case {
        const char* what;
        double low, high;
        std::int32_t lowSteps, highSteps;
        bool announced;
    };
    // In this order: the first case runs before any calibration is known.
    const Case cases[] = {
        {"no calibration known", 20, 80, 0, 0, false},
        {"equal calibration tensions", 40, 40, 100, 400, true},
        {"upper position below the lower one", 20, 80, 400, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTTAHandler::CTension2StepperLinearBend mapping;
        ASSERT_TRUE(cmditest::readScriptForm(mapping, bend(c.low, c.high, 50, 2)));
        if (c.announced) calibrate(false, c.lowSteps, c.highSteps);
        EXPECT_FALSE(toSteps(mapping, 30).has_value());
        EXPECT_FALSE(toTension(mapping, 150).has_value());
    }
}

TEST_F(TensionMappings, EqualCalibratedPositionsFallBackToTheFactoryPositions)
{
    CTTAHandler::CTension2StepperLinearBend mapping;
    ASSERT_TRUE(cmditest::readScriptForm(mapping, bend(20, 80, 50, 2)));

    // Marked done: the mark is taken back, both positions are asked back to their factory values
    // and saved, and the factory values (100, 400) serve meanwhile.
    calibrate(true, 250, 250);
    EXPECT_EQ(toSteps(mapping, 30), 133);
    EXPECT_EQ(requests(), (std::vector<std::string>{"429=0", "427=100", "428=400"}));
    EXPECT_EQ(saves(), 1u);

    // Not marked done: the factory values serve, and nothing is asked.
    calibrate(false, 250, 250);
    EXPECT_EQ(toSteps(mapping, 80), 400);
    EXPECT_EQ(requests().size(), 3u);
    EXPECT_EQ(saves(), 1u);
}

TEST_F(TensionMappings, StraightLineIsShiftedByTheAdjustmentAfterItsLimits)
{
    CTTAHandler::CTension2StepperZB mapping;
    ASSERT_TRUE(cmditest::readScriptForm(mapping, zb(0, 10, 100, 1100)));
    EXPECT_FALSE(toSteps(mapping, 45).has_value()) << "no adjustment known";
    EXPECT_FALSE(toTension(mapping, 530).has_value()) << "no adjustment known";

    announce<std::int32_t>(CTTAHandler::CTension2StepperZB::kAdjustmentId, 0, -20);
    struct Case {
        double tension;
        std::int32_t steps;
    };
    const Case cases[] = {{45, 530}, {120, 1080}, {-10, 80}, {0, 80}, {100, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tension);
        EXPECT_EQ(toSteps(mapping, c.tension), c.steps);
    }
    // Back from positions: the inverse, held to the ranges.
    struct Back {
        std::int32_t steps;
        double tension;
    };
    const Back backs[] = {{530, 45}, {1080, 100}, {2000, 100}, {80, 0}, {-500, 0}};
    for (const Back& b : backs) {
        SCOPED_TRACE(b.steps);
        ASSERT_TRUE(toTension(mapping, b.steps).has_value());
        EXPECT_NEAR(*toTension(mapping, b.steps), b.tension, 1e-9);
    }
}

TEST_F(TensionMappings, ATensionOrAdjustmentWithoutA32BitPositionConvertsToNothing)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    CTTAHandler::CTension2StepperLinearBend bent;
    ASSERT_TRUE(cmditest::readScriptForm(bent, bend(20, 80, 50, 2)));
    calibrate(false, 100, 400);
    for (const double tension : {kNaN, kInf, -kInf, 1e30, -1e30, 1e9}) {
        SCOPED_TRACE(tension);
        EXPECT_FALSE(toSteps(bent, tension).has_value());
    }
    // Above the turning point (200 steps at 50) the line rises 2 x 300 / 90 steps a tenth: the
    // last tension within 32 bits, and one a little higher.
    const double perTenth = 2 * 300.0 / 90;
    EXPECT_EQ(toSteps(bent, 50 + (2147483647.0 - 200) / perTenth), INT32_MAX);
    EXPECT_FALSE(toSteps(bent, 50 + (2147483647.0 - 200) / perTenth + 0.2).has_value());

    // The straight line holds every number to its tensions, NaN aside; an adjustment that
    // shifts the position beyond 32 bits leaves none.
    CTTAHandler::CTension2StepperZB straight;
    ASSERT_TRUE(cmditest::readScriptForm(straight, zb(0, 10, 100, 1100)));
    announce<std::int32_t>(CTTAHandler::CTension2StepperZB::kAdjustmentId, 0, -20);
    EXPECT_FALSE(toSteps(straight, kNaN).has_value());
    EXPECT_EQ(toSteps(straight, kInf), 1080);
    EXPECT_EQ(toSteps(straight, -1e30), 80);
    announce<std::int32_t>(CTTAHandler::CTension2StepperZB::kAdjustmentId, 0, INT32_MAX);
    EXPECT_FALSE(toSteps(straight, 45).has_value());
    announce<std::int32_t>(CTTAHandler::CTension2StepperZB::kAdjustmentId, 0, INT32_MIN);
    EXPECT_EQ(toSteps(straight, 0), INT32_MIN + 100);
}

TEST_F(TensionMappings, StraightLineWithAnEmptyRangeIsRefusedWhenRead)
{
    for (const std::string& form : {zb(1, 1, 100, 1100), zb(0, 10, 500, 500)}) {
        SCOPED_TRACE(form);
        CTTAHandler::CTension2StepperZB mapping;
        EXPECT_FALSE(cmditest::readScriptForm(mapping, form));
    }
    CTTAHandler::CTension2StepperZB unread;
    announce<std::int32_t>(CTTAHandler::CTension2StepperZB::kAdjustmentId, 0);
    EXPECT_FALSE(toSteps(unread, 45).has_value());
}

TEST_F(TensionMappings, DeviceRangeHoldsTargetsInsideTheConfiguredRangeAndCorrectsOnce)
{
    using Range = CTTAHandler::CDeviceUnitRange;
    Range range;
    ASSERT_TRUE(cmditest::readScriptForm(range, "<root><TTA_DeviceUnitRange><Min>0</Min><Max>900</Max>"
                                                "</TTA_DeviceUnitRange></root>"));
    const auto clamped = [&](std::int32_t value) {
        onMachine([&] { range.clamp(value); });
        return value;
    };
    // Calibrated bounds count only once the calibration is done.
    announce<std::int32_t>(Range::kMaxId, 0, 950);
    announce<std::int32_t>(Range::kMinId, 0, 20);
    announce<bool>(Range::kDoneId, false, false);
    EXPECT_EQ(clamped(1000), 900);
    EXPECT_EQ(clamped(10), 10);

    announce<bool>(Range::kDoneId, false, true);
    EXPECT_EQ(clamped(1000), 900);
    EXPECT_EQ(clamped(10), 20);
    EXPECT_EQ(clamped(-5), 20);
    EXPECT_EQ(clamped(500), 500);
    // The wrong maximum is written back and saved once, although every call met it.
    EXPECT_EQ(requests(), std::vector<std::string>{"376=900"});
    EXPECT_EQ(saves(), 1u);

    // A calibrated minimum below the configured one, and a new wrong maximum, are corrected too.
    announce<std::int32_t>(Range::kMinId, 0, -30);
    announce<std::int32_t>(Range::kMaxId, 0, 960);
    EXPECT_EQ(clamped(-100), 0);
    EXPECT_EQ(clamped(1000), 900);
    EXPECT_EQ(requests(), (std::vector<std::string>{"376=900", "376=900", "375=0"}));
    EXPECT_EQ(saves(), 3u);
}

} // namespace
