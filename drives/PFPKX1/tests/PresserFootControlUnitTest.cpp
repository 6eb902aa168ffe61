// The presser-foot control unit over the registered strategies: the pressure parameter's change
// requests clamped and its value turned into a nominal pressure (raised while the upper feed is
// active), the set chosen by the control-type parameters only when enabled, the fixed height,
// and the chain of the three strategies in one control step.
#include "drives/PCS/PressureStrategies.h"
#include "drives/PCS/tests/PcsTestSupport.h"
#include "drives/PFPKX1/CPresserFootControlUnit.h"
#include "drives/PFPKX1/PfpParameters.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {

using PFPKX1::CPresserFootControlUnit;

// Script form of the unit's configuration, with the numbers the expected values below rest on:
// 5000 at 0 % and 22000 at 100 %, so one percent is worth 170, and 3.5 mm as the fixed height.
// Changing one of them means recalculating the case tables.
std::string unitText(bool enable, std::int32_t upperFeedOffset = 10)
{
    return std::string("<root><PFP_CPresserFootControlUnit><Enable>") + (enable ? "1" : "0") +
           "</Enable><PressureSettings v=\"PFP_CPressureChanged\"><PressureMin>5000</PressureMin>"
           "<PressureMax>22000</PressureMax></PressureSettings><UpperFeedPressureOffset>" +
           std::to_string(upperFeedOffset) +
           "</UpperFeedPressureOffset><NewEbyFootPositionMm>3.5</NewEbyFootPositionMm>"
           "</PFP_CPresserFootControlUnit></root>";
}

// Reads the factory defaults into every registered strategy.
void configureRegisteredStrategies()
{
    // The registry must already hold every variant in kVariants, because the result of findSet is
    // dereferenced without a check.
    PCS::CPCSStrategyRegistry& registry = PCS::CPCSStrategyRegistry::getInstance();
    for (const char* variant : pcstest::kVariants) {
        const PCS::CPCSStrategyRegistry::SetPtr set = registry.findSet(variant);
        // The raw pointers rely on set keeping its strategies for the whole loop pass. Their
        // order, thickness, setting, controller, must match that of bodies, since both arrays are
        // read with the same index.
        SERI::IComplexType* strategies[] = {dynamic_cast<SERI::IComplexType*>(set->getFabricThickness().get()),
                                            dynamic_cast<SERI::IComplexType*>(set->getPressureSetting().get()),
                                            dynamic_cast<SERI::IComplexType*>(set->getPressureController().get())};
        const std::string name(variant);
        const std::string bodies[] = {pcstest::thicknessBody("PCS_CPCSFabricThicknessStrat" + name),
                                      pcstest::settingBody("PCS_CPCSPressureSettingStrat" + name),
                                      pcstest::controllerBody("PCS_CPCSPressureControllerStrat" + name)};
        for (int i = 0; i < 3; ++i) {
            // A failed ASSERT returns from this function alone and the caller goes on, so of
            // several failures the first one reported is the one to look at.
            ASSERT_TRUE(cmditest::readScriptForm(*strategies[i], pcstest::stored(strategies[i]->getName(), bodies[i])));
        }
    }
}

// Fixture whose unit is built, fed and destroyed on the pressure thread, while the expectations
// run on the test's own thread. Each test calls make itself, because enabling and the presence of
// strategies differ from test to test.
class PresserFootControlUnit : public pcstest::Strategies {
protected:
    // Registration and configuration come before findSets, which looks the sets up in the
    // registry. Tests that call this twice first reset the unit and clear the registry, so the
    // second call starts from an empty one. Without strategies the registry stays empty and only
    // the fixed height can be computed.
    void make(bool enable, bool withStrategies = true)
    {
        onPressure([&] {
            if (withStrategies) {
                PCS::registerPressureStrategies();
                configureRegisteredStrategies();
            }
            unit = std::make_unique<CPresserFootControlUnit>();
            ASSERT_TRUE(cmditest::readScriptForm(*unit, unitText(enable)));
            unit->findSets();
            unit->doInitialize(SYMI::CConfirmationTokenPtr());
        });
    }
    void TearDown() override
    {
        // Left to the fixture's destructor, the unit would be destroyed on the test's thread and
        // after the base class had been torn down.
        onPressure([&] { unit.reset(); });
        pcstest::Strategies::TearDown();
    }
    void changed(std::uint16_t id, std::int32_t value) { announce(id, new PARI::CVariant(value)); }
    // Sends a change request, not an announcement: the wanted percentage sits in the temporary
    // value over a permanent 50, and the unit has to answer with an announcement of its own.
    void request(std::int32_t percent)
    {
        onPressure([&] {
            PARI::ParameterPtr parameter(new PARI::CParameter(CPresserFootControlUnit::kPressureParameter,
                                                              PARI::VariantPtr(new PARI::CVariant(std::int32_t{50}))));
            parameter->setTempValue(percent);
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(PARI::ParameterConstPtr(parameter));
        });
    }
    std::string selected()
    {
        std::string name;
        // The fixed height is asked for first, since in that state the selected set has no say in
        // the result.
        onPressure([&] { name = unit->isFixedHeight() ? "fixed" : unit->getSelectedSet()->getName(); });
        return name;
    }
    // Reads the unit directly from the test's thread, so the value is meaningful only once the
    // messages sent before it have been handled.
    std::int32_t nominal() const { return unit->getPressureSettings().getCurrent(); }

    std::unique_ptr<CPresserFootControlUnit> unit;
};

TEST_F(PresserFootControlUnit, TurnsThePressurePercentageIntoTheNominalPressure)
{
    // The percentage is mapped linearly: 5000 + 170 * 50 = 13500, and -25 gives 5000 - 4250 = 750,
    // below the configured minimum.
    make(false);
    struct Case {
        std::int32_t percent;
        std::int32_t upperFeed; // -1: no value
        std::int32_t nominal;
    };
    const Case cases[] = {
        {50, -1, 13500}, {0, -1, 5000},  {-25, -1, 750}, {100, -1, 22000},
        {95, -1, 21150}, {95, 0, 21150}, {95, 1, 22000}, // the offset 10, held to 100
        {-40, 1, 750},                                   // -30, held to -25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + " % with the upper feed " + std::to_string(c.upperFeed));
        // The first cases send no upper feed at all, which must count as inactive. The feed goes
        // out before the percentage, so the offset is already in force when the pressure is
        // calculated.
        if (c.upperFeed >= 0) {
            changed(CPresserFootControlUnit::kUpperFeedParameter, c.upperFeed);
        }
        changed(CPresserFootControlUnit::kPressureParameter, c.percent);
        EXPECT_EQ(nominal(), c.nominal);
    }
}

TEST_F(PresserFootControlUnit, ClampsChangeRequestsAndAnnouncesThem)
{
    make(false);
    struct Case {
        std::int32_t requested;
        std::int32_t announced;
        std::int32_t nominal;
    };
    // 30 lies inside the range and passes unchanged, 5000 + 170 * 30 = 10100; the other two are
    // held to the ends, 100 and -25.
    for (const Case c : {Case{140, 100, 22000}, Case{-40, -25, 750}, Case{30, 30, 10100}}) {
        SCOPED_TRACE(c.requested);
        request(c.requested);
        const PARI::ParameterConstPtr announced =
            PARI::CMsgPARParameterChanged::getParameter(CPresserFootControlUnit::kPressureParameter);
        ASSERT_FALSE(announced.isNull());
        // The clamped percentage has to be in the temporary layer of the announced parameter, the
        // layer the request used.
        EXPECT_EQ(announced->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), c.announced);
        EXPECT_EQ(nominal(), c.nominal) << "the unit hears its own announcement";
    }
}

TEST_F(PresserFootControlUnit, HoldsAnnouncedPercentagesToTheParameterRange)
{
    make(false);
    struct Case {
        float announced; // as the PC may send it; the message layer saturates it to a long
        std::int32_t upperFeed;
        std::int32_t nominal;
    };
    // 3e9 is beyond 2147483647, the largest 32-bit long. With the upper feed active, 10 more on a
    // saturated value would overflow, so those rows show that the result still ends at 22000 or
    // 750.
    const Case cases[] = {
        {140.0f, 0, 22000}, {3e9f, 0, 22000}, {-3e9f, 0, 750}, {3e9f, 1, 22000}, {-3e9f, 1, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.announced) + " % with the upper feed " + std::to_string(c.upperFeed));
        changed(CPresserFootControlUnit::kUpperFeedParameter, c.upperFeed);
        // Moves the nominal pressure back inside the range, to 10100 or, with the offset, 11800.
        // Otherwise an ignored announcement could pass on the value left by the row before.
        changed(CPresserFootControlUnit::kPressureParameter, 30);
        announce(CPresserFootControlUnit::kPressureParameter, new PARI::CVariant(c.announced));
        EXPECT_EQ(nominal(), c.nominal);
    }
}

TEST(PfpParameters, AWholeNumberBeyondALongIsRefusedWithAnError)
{
    const float beyond[] = {3e9f, -3e9f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (const float value : beyond) {
        SCOPED_TRACE(value);
        PARI::ParameterPtr parameter(new PARI::CParameter(4711, PARI::VariantPtr(new PARI::CVariant(1.0f))));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        kvdtest::TraceCapture traces(kvdtest::TraceController::console);
        EXPECT_FALSE(PFPKX1::parameterLong(PARI::ParameterConstPtr(parameter)).has_value());
        EXPECT_NE(traces.text().find("PFPKX1/Error/Default> parameter 4711: the value"), std::string::npos)
            << traces.text();
    }
    PARI::ParameterPtr parameter(new PARI::CParameter(4711, PARI::VariantPtr(new PARI::CVariant(1.0f))));
    // -2147483648 is a power of two and exact as a float, so the smallest long itself is still
    // accepted; the refusal starts beyond it.
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(-2147483648.0f)));
    EXPECT_EQ(PFPKX1::parameterLong(PARI::ParameterConstPtr(parameter)), std::numeric_limits<std::int32_t>::min());
}

TEST_F(PresserFootControlUnit, ChoosesTheSetFromTheControlTypeOnlyWhenEnabled)
{
    make(false);
    changed(CPresserFootControlUnit::kUpperBoundParameter, 0);
    changed(CPresserFootControlUnit::kControlTypeParameter, 1);
    EXPECT_EQ(selected(), "Constant") << "not enabled";
    // The unit goes before the sets it has looked up, and the registry is emptied so that make can
    // register the strategies anew. The announced parameters stay cached.
    onPressure([&] { unit.reset(); });
    onPressure([] { PCS::CPCSStrategyRegistry::getInstance().clear(); });

    make(true);
    struct Step {
        std::uint16_t id;
        std::int32_t value;
        const char* selected;
    };
    // The rows build on each other, because both parameters keep their last value. With 283 at 0
    // the type in 356 decides; -1, 1 and 2 in 283 decide by themselves, giving Constant,
    // Regulation and the fixed height.
    const Step steps[] = {
        {CPresserFootControlUnit::kUpperBoundParameter, 0, "Regulation"}, // takes 356 = 1 from the cache
        {CPresserFootControlUnit::kControlTypeParameter, 3, "fixed"},
        {CPresserFootControlUnit::kUpperBoundParameter, -1, "Constant"}, // ends the fixed height
        {CPresserFootControlUnit::kControlTypeParameter, 1, "Constant"}, // 283 holds -1: ignored
        {CPresserFootControlUnit::kUpperBoundParameter, 1, "Regulation"},
        {CPresserFootControlUnit::kUpperBoundParameter, 2, "fixed"},
        {CPresserFootControlUnit::kControlTypeParameter, 3, "fixed"},
        {CPresserFootControlUnit::kUpperBoundParameter, 0, "fixed"}, // 356 holds 3
        {CPresserFootControlUnit::kControlTypeParameter, 2, "Constant"},
        {CPresserFootControlUnit::kControlTypeParameter, 7, "Constant"}, // no such type
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.id) + " = " + std::to_string(step.value));
        changed(step.id, step.value);
        EXPECT_EQ(selected(), step.selected);
    }
}

TEST_F(PresserFootControlUnit, RunsTheChainOfTheSelectedSetOrHoldsTheFixedHeight)
{
    make(true);
    changed(CPresserFootControlUnit::kPressureParameter, 50);
    const PCSI::IPCSFabricThickness::CInput record = pcstest::measurement(1.0F, 0, 30.0F, false, 0.5F, false, 7);
    float height = 0;
    bool computed = false;
    onPressure([&] { computed = unit->compute(record, height); });
    // Asserted out here because an ASSERT inside the lambda would leave only the lambda.
    ASSERT_TRUE(computed);
    // Constant: thickness 0 calculated, 1.0 steady; 13500 mN required; the spring gives
    // 3.0 + 0.635 * (0 - 0.5) N; the correction is a tenth of the deviation's distance.
    const float deviation = (13.5F - (3.0F - 0.635F * 0.5F)) / 0.635F;
    EXPECT_NEAR(height, 0.5F - 0.1F * deviation, 1e-4);

    // Fixed height without any strategy: an empty set would stop the program if it ran.
    onPressure([&] {
        unit.reset();
        PCS::CPCSStrategyRegistry::getInstance().clear();
    });
    make(true, false);
    changed(CPresserFootControlUnit::kUpperBoundParameter, 2);
    onPressure([&] { computed = unit->compute(record, height); });
    EXPECT_TRUE(computed);
    EXPECT_FLOAT_EQ(height, 3.5F);
}

} // namespace
