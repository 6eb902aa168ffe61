// The records the host service sends the PC: "ParameterData" with one item per parameter (limits
// and the effective value as texts, items left out where there is no text), "MachineMode" and
// "MachineModeChange" with the run mode's name, and "MachineState". The expected messages are
// built here byte by byte, independently of the message helpers.
#include "host_link/ADX/CMachineMode.h"
#include "host_link/ADX/CMachineState.h"
#include "host_link/ADX/CParameterData.h"

#include "framework/BTI/CByteArray.h"
#include "host_link/ADX/tests/AdxTestFrames.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace records_test {

using PARI::CParameter;
using PARI::CVariant;
using PARI::ParameterPtr;
using PARI::VariantPtr;

// Dictionary entries of the kinds the records tell apart.
constexpr std::uint16_t kBrightness = 75;    // KVD_DISPLAY_BRIGHTNESS, long
constexpr std::uint16_t kPatternType = 59;   // SEW_PATTERN_TYPE, long
constexpr std::uint16_t kThreadCutter = 136; // EBY_AUTO_THREAD_CUTTER_IS_ON, boolean
constexpr std::uint16_t kFabric = 104;       // EBY_FABRIC_THICKNESS, float
constexpr std::uint16_t kStoneType = 588;    // EBY_CRYSTAL_STONE_TYPE, string
constexpr std::uint16_t kSpeeds = 484;       // TR_UMS_SPEED, vector of double
constexpr std::uint16_t kColours = 79;       // EBY_DESIGN_COLOR_INFORMATION, byte array

using adxtest::item;
using adxtest::le32;

// Name, then the items behind their length (which may nest).
std::string nestedMessage(const std::string& name, const std::string& items)
{
    return le32(static_cast<std::uint32_t>(name.size())) + name + le32(static_cast<std::uint32_t>(items.size())) +
           items;
}

std::string written(const ADX::CProxyCommand& record)
{
    std::string out = "left over";
    record.writeTo(out);
    return out;
}

VariantPtr variant(CVariant* value)
{
    return VariantPtr(value);
}

ParameterPtr longParameter(std::uint16_t id, std::int32_t value, std::int32_t minimum, std::int32_t maximum)
{
    return ParameterPtr(new CParameter(id, variant(new CVariant(value)), variant(new CVariant(minimum)),
                                       variant(new CVariant(maximum))));
}

TEST(CParameterData, SendsIdLimitsAndTheEffectiveValueOfEachParameterInIdOrder)
{
    PARI::CRwParamSet set;
    ParameterPtr brightness = longParameter(kBrightness, 50, 1, 100);
    brightness->setTempValue(std::int32_t{70});
    set.addParameter(brightness);
    // Without a limit: only the id and the value (the DEFAULT one, as TEMP and USER are empty).
    set.addParameter(ParameterPtr(new CParameter(kPatternType, variant(new CVariant(std::int32_t{3})))));
    ParameterPtr fabric(
        new CParameter(kFabric, variant(new CVariant(1.5f)), variant(new CVariant(0.5f)), variant(new CVariant(4.0f))));
    set.addParameter(fabric);

    const ADX::CParameterData record(set);

    const std::string expected = nestedMessage(
        "ParameterData", item("Parameter", item("Id", le32(kPatternType)) + item("Value", "3 ")) +
                             item("Parameter", item("Id", std::string("\x4B\x00\x00\x00", 4)) + item("Min", "1 ") +
                                                   item("Max", "100 ") + item("Value", "70 ")) +
                             item("Parameter", item("Id", le32(kFabric)) + item("Min", "5.000000e-001 ") +
                                                   item("Max", "4.000000e+000 ") + item("Value", "1.500000e+000 ")));
    EXPECT_EQ(written(record), expected);
    EXPECT_EQ(set.getCount(), 3);
}

TEST(CParameterData, TakesTheTextsWhenMadeAndTheRunTimeRangeWhenOneIsSet)
{
    PARI::CRwParamSet set;
    set.addParameter(longParameter(kBrightness, 50, 1, 100));
    ParameterPtr inSet = set.getParameter(kBrightness);
    inSet->setDynamicMaxValue(variant(new CVariant(std::int32_t{40})));

    const ADX::CParameterData record(set);
    inSet->clearDynamicMaxValue();
    inSet->setTempValue(std::int32_t{90});

    // The range the machine uses at the moment narrows both the maximum and the visible value.
    EXPECT_EQ(written(record),
              nestedMessage("ParameterData", item("Parameter", item("Id", le32(kBrightness)) + item("Min", "1 ") +
                                                                   item("Max", "40 ") + item("Value", "40 "))));
}

TEST(CParameterData, WritesEachKindOfValueAsThePcReadsIt)
{
    struct Case {
        const char* what;
        ParameterPtr parameter;
        std::string items; // after "Id"
    };
    auto bytes = std::make_unique<BTI::CByteArray>(std::size_t{3});
    const Case cases[] = {
        {"true", ParameterPtr(new CParameter(kThreadCutter, variant(new CVariant(true)))), item("Value", "true")},
        {"false", ParameterPtr(new CParameter(kThreadCutter, variant(new CVariant(false)))), item("Value", "false")},
        {"string", ParameterPtr(new CParameter(kStoneType, variant(new CVariant("Round \"SS16\"")))),
         item("Value", "Round \"SS16\"")},
        {"vector", ParameterPtr(new CParameter(kSpeeds, variant(new CVariant(std::vector<double>{1.0, 2.0})))),
         item("Value", "unsupported")},
        {"byte array", ParameterPtr(new CParameter(kColours, variant(new CVariant(std::move(bytes))))),
         item("Value", "unsupported")},
        // No layer holds a value: DEFAULT is an empty variant, which has no text.
        {"no value", ParameterPtr(new CParameter(kBrightness)), ""},
        // An empty limit is no limit.
        {"empty limits",
         ParameterPtr(new CParameter(kBrightness, variant(new CVariant(std::int32_t{5})), variant(new CVariant()),
                                     variant(new CVariant()))),
         item("Value", "5 ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PARI::CRwParamSet set;
        set.addParameter(c.parameter);
        const std::uint32_t id = c.parameter->getId();
        EXPECT_EQ(written(ADX::CParameterData(set)),
                  nestedMessage("ParameterData", item("Parameter", item("Id", le32(id)) + c.items)));
    }
}

TEST(CParameterData, AnEmptySetGivesAnEmptyBody)
{
    const PARI::CRwParamSet set;
    EXPECT_EQ(written(ADX::CParameterData(set)), nestedMessage("ParameterData", ""));
}

TEST(CMachineMode, NamesTheRunModeAndTellsWhetherEmbroideryMayRun)
{
    struct Case {
        std::int32_t runMode;
        bool runningAllowed;
        bool change;
        const char* name;
        const char* mode;
    };
    const Case cases[] = {
        {0, false, false, "MachineMode", "Sewing"},
        {1, true, false, "MachineMode", "Embroidery"},
        {1, true, true, "MachineModeChange", "Embroidery"},
        {2, false, true, "MachineModeChange", "Service"},
        {3, false, false, "MachineMode", "Setup"},
        {4, false, false, "MachineMode", "ProductionTest"},
        {5, false, false, "MachineMode", "UICalibration"},
        {6, false, false, "MachineMode", "StitchRegulator"},
        // The QuiltMotion run mode has no name the PC knows, nor has anything outside the table.
        {7, true, false, "MachineMode", "Unknown"},
        {-1, false, false, "MachineMode", "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const ADX::CMachineMode record(c.runMode, 9, c.runningAllowed, c.change);
        EXPECT_EQ(written(record),
                  nestedMessage(c.name,
                                item("Mode", c.mode) + item("EbyRunningAllowed", c.runningAllowed ? "true" : "false")));
    }
}

TEST(CMachineState, TellsTheStartAndNothingElseByName)
{
    EXPECT_EQ(written(ADX::CMachineState(ADX::CMachineState::kStarted)),
              nestedMessage("MachineState", item("State", "Started")));
    EXPECT_EQ(written(ADX::CMachineState(3)), nestedMessage("MachineState", item("State", "Unknown")));
}

} // namespace records_test
