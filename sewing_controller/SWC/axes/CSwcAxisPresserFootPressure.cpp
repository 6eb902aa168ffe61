#include "sewing_controller/SWC/axes/CSwcAxisPresserFootPressure.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <cmath>
#include <string>

namespace SWC {

namespace {

// The machine's range when its parameter is not known yet.
constexpr float kAssumedMachineMin = 0.0f;
constexpr float kAssumedMachineMax = 100.0f;
// The machine counts the pressure in hundredths of the pattern's unit.
constexpr float kMachinePerSewingUnit = 100.0f;
// A pressure this close to the last one sent is not sent again.
constexpr float kPressureTolerance = 0.01f;

void traceValidity(std::int32_t category, const char* state, float min, float max)
{
    g_trace.lineIn(
        TCSI::kTraceInfo, category,
        "CSwcAxisPresserFootPressure::doMove()   param \"PARI::" + swcparam::nameOf(swcparam::kKvdPresserFootPressure) +
            "\"" + state + traceNumber(min) + " and Max = " + traceNumber(max));
}

// A mapping without a known range leaves the value as it is; see NOTE 1 of CSwcAxisThreadTension.cpp.
void traceRangeUnknown(std::uint16_t id, float value)
{
    g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryMaster,
                   "CSwcAxisPresserFootPressure::doMove()   the range of " + swcparam::nameOf(id) +
                       " is unknown --> value " + traceNumber(value) + " not mapped");
}

} // namespace

float CSwcAxisPresserFootPressure::ourLastSentPressure = -1.0f;
bool CSwcAxisPresserFootPressure::ourPressureRangeInvalid = false;

CSwcAxisPresserFootPressure::CSwcAxisPresserFootPressure(const char* name) : CSwcLogicalAxis(name)
{
    myNotAvailableText = " !!! no PresserFootPressure available !!!";
}

bool CSwcAxisPresserFootPressure::isAvailable()
{
    return PARI::CMsgPARChangeParameter::getReceiverCount(swcparam::kKvdPresserFootPressure) > 0;
}

void CSwcAxisPresserFootPressure::getActualValue(float& aValue)
{
    aValue = swcparam::publishedNumber(swcparam::kKvdPresserFootPressure, myActualFallback);
}

void CSwcAxisPresserFootPressure::doMove(float aValue)
{
    if (!isAvailable()) {
        noteNotAvailable();
        return;
    }
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (!areMovesEnabled() || processor == nullptr) {
        return;
    }
    const PARI::ParameterConstPtr sewing = processor->getControlInput(swcparam::kSewPresserFootPressure, -1, -1, -1);
    if (!PARI::CParameter::hasValue(sewing, swcparam::kTemp, true)) {
        return;
    }
    if (myMappingIsActive) {
        mapToMachineRange(*processor, sewing, aValue);
    }
    if (std::fabs(ourLastSentPressure - aValue) > kPressureTolerance) {
        myChangeSender.send(swcparam::kKvdPresserFootPressure, CSWCHelper::roundToLong(aValue));
        ourLastSentPressure = aValue;
    }
}

void CSwcAxisPresserFootPressure::mapToMachineRange(USPI::IUniversalSewingProcessor& processor,
                                                    const PARI::ParameterConstPtr& sewing, float& aValue)
{
    const PARI::ParameterConstPtr machine =
        PARI::CMsgPARParameterChanged::getParameter(swcparam::kKvdPresserFootPressure);
    if (!PARI::CParameter::hasValue(machine, swcparam::kTemp, true)) {
        traceValidity(TCSI::kCategoryMaster, " is invalid --> assumed: Min = ", kAssumedMachineMin, kAssumedMachineMax);
        ourPressureRangeInvalid = true;
        if (!swcparam::hasLimits(sewing)) {
            traceRangeUnknown(swcparam::kSewPresserFootPressure, aValue);
            return;
        }
        CSWCHelper::mapRange(sewing->getMinValue()->getFloat(), sewing->getMaxValue()->getFloat(), kAssumedMachineMin,
                             kAssumedMachineMax, aValue);
        return;
    }
    if (!swcparam::hasLimits(machine)) {
        traceRangeUnknown(swcparam::kKvdPresserFootPressure, aValue);
        return;
    }
    const float machineMin = machine->getMinValue()->getFloat();
    const float machineMax = machine->getMaxValue()->getFloat();
    const float sewingMin = machineMin / kMachinePerSewingUnit;
    const float sewingMax = machineMax / kMachinePerSewingUnit;
    const PARI::ParameterPtr narrowed = sewing->clone();
    narrowed->setMinValue(PARI::VariantPtr(new PARI::CVariant(sewingMin)));
    narrowed->setMaxValue(PARI::VariantPtr(new PARI::CVariant(sewingMax)));
    if (!processor.setControlLinkRange(PARI::ParameterConstPtr(narrowed), nullptr, true, true, false)) {
        g_trace.line(TCSI::kTraceInfo, "setControlLinkRange(aParameter)   Parameter: " +
                                           swcparam::nameOf(swcparam::kSewPresserFootPressure) + " failed");
    }
    if (ourPressureRangeInvalid) {
        traceValidity(TCSI::kCategoryProcessing, " is now valid and notified: Min = ", machineMin, machineMax);
        ourPressureRangeInvalid = false;
    }
    CSWCHelper::mapRange(sewingMin, sewingMax, machineMin, machineMax, aValue);
}

} // namespace SWC
