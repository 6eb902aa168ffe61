/*
 * Builds the nested element text of a strategy's configuration from a few test values and runs the
 * strategy on one framework thread. The small text builders feed the body functions, and prepare
 * wraps such a body with stored, reads it into the strategy, checks it and only then creates and
 * initialises it. Tests reach the strategy through onPressure, which runs a closure on that thread
 * and drains the thread before it returns, so results can be read straight afterwards. The numbers
 * in the texts are the basis of the expected values in the tests, so a changed default here shifts
 * results there.
 */
#pragma once
// The fixture of the pressure-strategy tests: a framework thread for the strategies (the pressure
// manager's in the machine) over the manual tick, and the texts of the strategies' configurations,
// with the defaults unless a test asks otherwise, read as the object store reads them.
#include "drives/PCS/CPCSStrategyRegistry.h"
#include "drives/PCSI/IPCSFabricThickness.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/PCS/CBasePCSStrategy.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pcstest {

// The value goes in unescaped, which is what lets settingBody pass a run of finished elements as
// the value of ThicknessCorrList.
inline std::string element(const std::string& name, const std::string& value)
{
    return "<" + name + ">" + value + "</" + name + ">";
}

// The type name travels in the v attribute, and an empty body still yields an opening and a
// closing tag, as for strategies without settings of their own.
inline std::string complex(const std::string& name, const std::string& type, const std::string& body)
{
    return "<" + name + " v=\"" + type + "\">" + body + "</" + name + ">";
}

inline std::string sharedConfig(std::int32_t trace = 0, float springRate = 0.635F)
{
    return complex("SharedConfig", "PCS_CSharedGeneralConfig",
                   element("Trace", std::to_string(trace)) + element("ResolutionPosEncoder", "0.16") +
                       element("FeedDogHub", "1.05") + element("SpringF0", "3000") +
                       element("SpringRate", std::to_string(springRate)));
}

// averageCount caps the lift samples that are kept: with 5, a sixth sample pushes out the oldest.
// Below averageCountMinimal samples the configured DefaultElasticity, 0.0, stays in force.
struct ThicknessValues {
    std::int32_t averageCount = 5;
    std::int32_t averageCountMinimal = 5;
    std::int32_t trace = 0;
};

// The down window runs through zero, from 275 over 360 to 90, so an angle of 30 lies in it as 390
// while 250 lies in neither window. The thickness tests rely on this when they use 30 for a down
// height and 180 for an up height.
inline std::string thicknessBody(const std::string& type, const ThicknessValues& values = {})
{
    return sharedConfig(values.trace) +
           complex("BaseConfig", "PCS_CBaseFabricThickness_CBaseConfig",
                   element("DefaultElasticity", "0.0") +
                       element("ElastAverageCount", std::to_string(values.averageCount)) +
                       element("ElastAverageCountMinimal", std::to_string(values.averageCountMinimal)) +
                       element("FeeddogAngleDownBegin", "275.0") + element("FeeddogAngleDownEnd", "90.0") +
                       element("FeeddogAngleUpBegin", "140.0") + element("FeeddogAngleUpEnd", "220.0") +
                       element("FeedogTimeDownUnsteady", "15.0") + element("FeedoTimegUpUnsteady", "6.0")) +
           complex("Strategy", type + "_CStrategyConfig", "");
}

using Points = std::vector<std::pair<float, std::int32_t>>;

// With a smoothingCount of 1 each pressure stands for itself, so a test that does not ask for
// smoothing sees the result of its current step alone. No points means no thickness correction.
struct SettingValues {
    std::int32_t smoothingCount = 1;
    Points points;
};

// The type is compared with the full type name. Any other name, such as the Constant variant's,
// gets an empty text and so an empty Strategy element.
inline std::string settingStrategy(const std::string& type)
{
    if (type == "PCS_CPCSPressureSettingStratRegulation") {
        return element("SpeedCorrFactor", "0.006") + element("SpeedCorrMinSpeedr", "500.0");
    }
    if (type == "PCS_CPCSPressureSettingStratFloating") {
        return element("AdditionalPressureOffset", "2.0");
    }
    return "";
}

inline std::string settingBody(const std::string& type, const SettingValues& values = {})
{
    std::string points;
    // The points are written in the order given, without sorting, because the correction
    // interpolates in table order.
    for (const auto& [thickness, correction] : values.points) {
        points += complex("Element", "PCS_CThickToPressurePoint",
                          element("FabThickn", std::to_string(thickness)) +
                              element("PressureCorr", std::to_string(correction)));
    }
    return sharedConfig() +
           complex("BaseConfig", "PCS_CBasePressureSetting_CBaseConfig",
                   element("PressureMin", "5000") + element("PressureMax", "22000") +
                       element("SmoothingCount", std::to_string(values.smoothingCount))) +
           complex("ThicknessCorrection", "PCS_CThicknessCorrection", element("ThicknessCorrList", points)) +
           complex("Strategy", type + "_CStrategyConfig", settingStrategy(type));
}

// The two PID variants carry an anti-windup level and all three gains. The last return serves the
// Constant variant, whose proportional rule needs only a dead zone and a P value, and would also
// serve a name that matches neither test above.
inline std::string controllerStrategy(const std::string& type)
{
    if (type == "PCS_CPCSPressureControllerStratFloating") {
        return element("DefDeadZone_P", "0.099") + element("DefAntiWindUpLevel_I", "0.99") +
               element("Controller_PValue", "0.77") + element("Controller_DValue", "0.022") +
               element("Controller_IValue", "0.011");
    }
    if (type == "PCS_CPCSPressureControllerStratRegulation") {
        return element("DefDeadZone_P", "0.03") + element("DefAntiWindUpLevel_I", "0.99") +
               element("Controller_PValue", "0.66") + element("Controller_DValue", "0.033") +
               element("Controller_IValue", "0.044");
    }
    return element("DefDeadZone_P", "0.099") + element("Controller_PValue", "0.1");
}

inline std::string controllerBody(const std::string& type, std::int32_t trace = 0)
{
    return sharedConfig(trace) +
           complex("BaseConfig", "PCS_CBasePressureController_CBaseConfig",
                   element("DefActuatorLimit", "2.99") + element("ControlFactor", "1.0") +
                       element("MinPressureOffset", "5.0") + element("MinPressureFactor", "0.6")) +
           complex("Strategy", type + "_CStrategyConfig", controllerStrategy(type));
}

inline const char* const kVariants[] = {"Constant", "Floating", "Regulation"};

// The stored form of a strategy: its type name around the body.
inline std::string stored(const std::string& type, const std::string& body)
{
    return "<root><" + type + " ID=\"1\">" + body + "</" + type + "></root>";
}

// A measurement at a fixed time stamp (µs of a fake counter, never 0).
inline PCSI::IPCSFabricThickness::CInput measurement(float distance, std::int32_t speed, float angle,
                                                     bool forceDown = false, float position = 0.0F, bool hold = false,
                                                     std::int64_t stamp = 1)
{
    // Steps that keep the default stamp carry equal times, so a rule that works on elapsed time
    // sees none between them.
    return PCSI::IPCSFabricThickness::CInput(distance, speed, angle, forceDown, position, hold, stamp);
}

class Strategies : public cmditest::Framework {
protected:
    void SetUp() override
    {
        // The base fixture goes up first here and comes down last in TearDown, so the pressure
        // thread is made and used only while the framework stands.
        cmditest::Framework::SetUp();
        pressure = makeThread();
    }
    void TearDown() override
    {
        // The registry is one shared instance that outlives the fixture, so entries left in it
        // would still be there for the next test.
        onPressure([] { PCS::CPCSStrategyRegistry::getInstance().clear(); });
        cmditest::Framework::TearDown();
    }
    void onPressure(std::function<void()> function)
    {
        // A failed ASSERT leaves only this function, not the test that called it. The test goes on
        // after the recorded failure, so later expectations may fail as a consequence.
        ASSERT_TRUE(runOn(pressure, std::move(function)));
        ASSERT_TRUE(drain(pressure, 4));
    }
    // Reads the strategy from its body, checks, creates and initialises it on the pressure thread;
    // false when it does not read or check.
    template <class Strategy>
    bool prepare(Strategy& strategy, const std::string& body)
    {
        // Starts as false so that prepare also reports failure when the closure never gets to run.
        bool loaded = false;
        onPressure([&] {
            loaded =
                cmditest::readScriptForm(strategy, stored(strategy.getName(), body)) && strategy.checkConfiguration();
            // A strategy that did not read or check is neither created nor initialised, so a test
            // must not step it after prepare has returned false.
            if (loaded) {
                strategy.create(SYMI::CConfirmationTokenPtr());
                strategy.initialise();
            }
        });
        return loaded;
    }
    // Delivers the parameter's value as its last changed message.
    void announce(std::uint16_t id, PARI::CVariant* value)
    {
        // The value ends up in a VariantPtr, so callers pass a fresh object from new and leave it
        // alone afterwards. The parameter is constructed with a copy, which keeps the two pointers
        // on two separate objects.
        onPressure([&] {
            PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(*value))));
            parameter->setTempValue(PARI::VariantPtr(value));
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        });
    }

    // Null until SetUp has run; the helpers above need it, so they cannot be used from a
    // constructor.
    FwThread* pressure = nullptr;
};

} // namespace pcstest
