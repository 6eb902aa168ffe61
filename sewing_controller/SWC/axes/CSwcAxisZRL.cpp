#include "sewing_controller/SWC/axes/CSwcAxisZRL.h"

#include "framework/BTI/TextUtilities.h"
#include "machine/ASLI/CMsgASLRange.h"
#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

namespace {

using ASLI::CMsgASLRange;

constexpr float kPositionTolerance = 0.001f;
// The regulator's step in millimetres when its range gives none.
constexpr float kDefaultResolution = 0.1f;

// Micrometres of the regulator in millimetres.
float toMm(std::uint32_t micrometres)
{
    return static_cast<float>(micrometres) / 1000.0f;
}

// The bound from the last range, or the default with the trace of the kind of bound.
void rangeBound(float& aValue, float (*fromRange)(const CMsgASLRange&), float aDefault, const char* aInvalidText)
{
    const MMU::CRcPtr<CMsgASLRange> range = CMsgASLRange::getLastRange();
    if (range.isNull()) {
        g_trace.line(TCSI::kTraceInfo, aInvalidText);
        aValue = aDefault;
        return;
    }
    aValue = fromRange(*range);
}

constexpr const char* kMaxInvalid = "CSwcAxisZRL::getMaxValue() --> value is invalid --> default value used instead";
constexpr const char* kMinInvalid = "CSwcAxisZRL::getMinValue() --> value is invalid --> default value used instead";

} // namespace

CSwcAxisZRL::CSwcAxisZRL(const char* name) : CSwcLogicalAxis(name) {}

void CSwcAxisZRL::doMove(float aValue)
{
    float actual = 0.0f;
    getActualValue(actual);
    // Compared before the sign is dropped: -2.5 after 2.5 is sent again (see NOTE 1).
    if (BTI::isNearlyEqual(actual, aValue, kPositionTolerance)) {
        return;
    }
    if (aValue < 0) {
        g_trace.line(TCSI::kTraceInfo, " value is negative !!!! \"ASL\" needs a unsigned long");
        aValue = -aValue;
    }
    mySetPointSender.send(static_cast<std::uint32_t>(CSWCHelper::roundToLong(aValue * 1000.0)));
    myLastValue = aValue;
}

void CSwcAxisZRL::getMaxValueLowerBound(float& aValue)
{
    rangeBound(
        aValue, [](const CMsgASLRange& range) { return -toMm(range.getStitchLengthMax()); }, -4.0f, kMaxInvalid);
}

void CSwcAxisZRL::getMaxValueUpperBound(float& aValue)
{
    rangeBound(
        aValue, [](const CMsgASLRange& range) { return toMm(range.getStitchLengthMax()); }, 4.0f, kMaxInvalid);
}

void CSwcAxisZRL::getMinValueLowerBound(float& aValue)
{
    rangeBound(
        aValue, [](const CMsgASLRange& range) { return -toMm(range.getStitchLengthMin()); }, -0.4f, kMinInvalid);
}

void CSwcAxisZRL::getMinValueUpperBound(float& aValue)
{
    rangeBound(
        aValue, [](const CMsgASLRange& range) { return toMm(range.getStitchLengthMin()); }, 0.4f, kMinInvalid);
}

std::int32_t CSwcAxisZRL::inSteps(void (CSwcAxisZRL::*floatBound)(float&))
{
    const MMU::CRcPtr<CMsgASLRange> range = CMsgASLRange::getLastRange();
    if (range.isNull()) {
        return 0;
    }
    float bound = 0.0f;
    (this->*floatBound)(bound);
    const float resolution =
        range->getStitchLengthResolution() > 0.0f ? range->getStitchLengthResolution() : kDefaultResolution;
    return CSWCHelper::roundToLong(bound / resolution);
}

void CSwcAxisZRL::getMaxValueLowerBound(std::int32_t& aValue)
{
    aValue = inSteps(&CSwcAxisZRL::getMaxValueLowerBound);
}

void CSwcAxisZRL::getMaxValueUpperBound(std::int32_t& aValue)
{
    aValue = inSteps(&CSwcAxisZRL::getMaxValueUpperBound);
}

void CSwcAxisZRL::getMinValueLowerBound(std::int32_t& aValue)
{
    aValue = inSteps(&CSwcAxisZRL::getMinValueLowerBound);
}

void CSwcAxisZRL::getMinValueUpperBound(std::int32_t& aValue)
{
    aValue = inSteps(&CSwcAxisZRL::getMinValueUpperBound);
}

} // namespace SWC

// NOTE 1: The comparison with the last length uses the signed request, and the last length is kept
// without its sign. A request of -2.5 after 2.5 therefore differs and goes out again as 2500. The
// regulator takes lengths only as magnitudes; the direction is the feed's business.
