/*
 * Turns stitch sizes, angles and table keys into thread-tension offsets and blends, and writes a
 * stitch category's offset into the pattern's tension. On a scale change,
 * writeStitchCategoryTension fetches the tension through controlLink, makes a key from the
 * handed-over parameter and calls a lookup such as stepStitchLookup; pointTableLookup then finds
 * the interval that interpolateOffset evaluates. Stored tables take another path:
 * loadValueCorrection reads them from the table store and twoKeyLookup blends two of their rows.
 * The store pointer is the only writable namespace-level state defined here.
 */
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/PDU/CValueCorrection.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <cmath>

namespace SWC::swctension {

namespace {
// Not owned. It is handed to each table at construction, so setTableStore must run before the
// loads it is meant to affect; a table built earlier was given the earlier pointer.
PLAI::IPersistenceMGR* g_tableStore = nullptr;
} // namespace

std::unique_ptr<PDU::CValueCorrection> loadValueCorrection(const std::string& aName)
{
    return std::make_unique<PDU::CValueCorrection>(aName, kTableVersion, g_tableStore);
}

void setTableStore(PLAI::IPersistenceMGR* aStore)
{
    g_tableStore = aStore;
}

// The table is one-dimensional, and each row takes up ten key units. Keys 2.25 and 3 read it at 23
// and 33 and return the first value plus a quarter of the difference. The second key has to stay
// below 10 to remain in its row: 10 in row 2 gives 30, which is column 0 of row 3.
double twoKeyLookup(const PDU::CValueCorrection& aTable, double aKey1, double aKey2)
{
    const double row = std::trunc(aKey1);
    const double low = aTable.correct(row * 10.0 + aKey2);
    const double high = aTable.correct(std::trunc(aKey1 + 1.0) * 10.0 + aKey2);
    double fraction = (aKey1 - row) / ((row + 1.0) - row);
    if (fraction < 0.0) {
        fraction = -fraction;
    }
    return low + (high - low) * fraction;
}

void traceMaster(const std::string& aText)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster, aText);
}

void traceTwoKeyLookup(const char* aHead, double aKey1, double aKey2, double aValue)
{
    // Leaving here saves formatting three numbers while Info is off.
    if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    traceMaster(std::string(aHead) + " aKey1 = " + traceNumber(aKey1) + " aKey2 = " + traceNumber(aKey2) +
                " aValue = " + traceNumber(aValue) + " )");
}

PARI::ParameterConstPtr controlLink(std::uint16_t aId)
{
    // The processor is fetched on each call and may be absent; writeStitchCategoryTension tests
    // for the empty result before it clones.
    USPI::IUniversalSewingProcessor* usp = CSWCHelper::getUniversalSewingProcessor();
    return usp != nullptr ? usp->getControlInput(aId, -1, -1, -1) : PARI::ParameterConstPtr();
}

bool hasTempValue(const PARI::ParameterConstPtr& aParameter)
{
    return swcparam::hasValue(aParameter);
}

double tempValue(const PARI::ParameterConstPtr& aParameter)
{
    return layerValue(aParameter, PARI::CParameter::eTemporaryLayer, true);
}

double layerValue(const PARI::ParameterConstPtr& aParameter, std::int32_t aLayer, bool aFallThrough)
{
    // The presence check comes first because the value is dereferenced below without a check of
    // its own. A returned 0 can also be a stored 0, so callers that must tell the two apart ask
    // hasTempValue beforehand, as scaledStitchSize does.
    if (!PARI::CParameter::hasValue(aParameter, aLayer, aFallThrough)) {
        return 0.0;
    }
    const PARI::VariantConstPtr value = aParameter->getValue(aLayer, aFallThrough);
    return value->isScalar() ? value->getDouble() : 0.0;
}

CSwcLogicalAxis* tensionAxis()
{
    return CSwcAxisServer::getInstance()->getAxisThreadTension();
}

void scaledStitchSize(double& aWidth, double& aLength)
{
    const PARI::ParameterConstPtr scaleX = controlLink(kSewScaleX);
    const PARI::ParameterConstPtr scaleY = controlLink(kSewScaleY);
    // Cleared first, so nothing the caller passed in survives. With both scales at 0.5 and neither
    // axis present, the width is 0.5 × 5.5 = 2.75 and the length 0.5 × 5.0 = 2.5.
    aWidth = 0.0;
    aLength = 0.0;
    if (hasTempValue(scaleX) && scaleX->getId() == kSewScaleX) {
        aWidth = tempValue(scaleX) * needlePositionXRange();
    }
    if (hasTempValue(scaleY) && scaleY->getId() == kSewScaleY) {
        aLength = tempValue(scaleY) * feedYMax();
    }
}

// Bounds of -4.5 and 4.5 give 9, the full swing and not the reach to one side; feedYMax, in
// contrast, takes the upper bound alone.
double needlePositionXRange()
{
    CSwcLogicalAxis* axis = CSwcAxisServer::getInstance()->getAxisNeedlePositionX();
    if (axis == nullptr) {
        return 5.5;
    }
    float lower = 0.0f;
    float upper = 0.0f;
    axis->getMaxValueLowerBound(lower);
    axis->getMaxValueUpperBound(upper);
    return static_cast<double>(upper - lower);
}

double feedYMax()
{
    CSwcLogicalAxis* axis = CSwcAxisServer::getInstance()->getAxisY();
    if (axis == nullptr) {
        return 5.0;
    }
    float upper = 0.0f;
    axis->getMaxValueUpperBound(upper);
    return upper;
}

// Without interpolation the table is a staircase in which an interval has its upper point's value.
// With it, the points (1, 10) and (2, 20) give 1 × 0.25 × 10 + 10 = 12.5 at key 1.25. The two x
// values must differ, as their distance is the divisor.
double interpolateOffset(double aX0, double aKey, double aX1, double aY0, double aY1, bool aInterpolate)
{
    if (!aInterpolate) {
        return aY1;
    }
    // The line's value also on the lower support point itself; see NOTE 1.
    return (1.0 / (aX1 - aX0)) * (aKey - aX0) * (aY1 - aY0) + aY0;
}

// Needs at least two strictly ascending keys and as many values: size() - 1 would wrap around on
// an empty list, and a key below the last point reads index 1.
double pointTableLookup(const std::vector<double>& aKeys, const std::vector<double>& aValues, double aKey,
                        bool aInterpolate)
{
    const std::size_t last = aKeys.size() - 1;
    if (aKey >= aKeys[last]) {
        return aValues[last];
    }
    // Starting at 1 keeps upper - 1 valid and leaves a key below the first point in the first
    // interval. With the step-stitch keys, 1.25 passes 0.3, 0.5 and 1.0 and stops at 1.5, so the
    // points 1.0 and 1.5 are used.
    std::size_t upper = 1;
    while (upper < last && aKey >= aKeys[upper]) {
        ++upper;
    }
    return interpolateOffset(aKeys[upper - 1], aKey, aKeys[upper], aValues[upper - 1], aValues[upper], aInterpolate);
}

namespace {

double tracedPointLookup(const std::vector<double>& keys, const std::vector<double>& values, double key,
                         bool interpolate, const char* head)
{
    const double value = pointTableLookup(keys, values, key, interpolate);
    traceMaster(std::string(head) + traceNumber(key) + " aValue = " + traceNumber(value) + " )");
    return value;
}

} // namespace

// The keys are built once, while the offsets are read from the configuration on each call. The two
// lists pair up by index, so a new support point needs an entry at the same place in both.
double stepStitchLookup(const CSwcConfiguration& c, double aKey)
{
    static const std::vector<double> keys = {0.0, 0.3, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
    const std::vector<double> values = {c.getStepStitchTTShifterOffsetSL0_0(), c.getStepStitchTTShifterOffsetSL0_3(),
                                        c.getStepStitchTTShifterOffsetSL0_5(), c.getStepStitchTTShifterOffsetSL1_0(),
                                        c.getStepStitchTTShifterOffsetSL1_5(), c.getStepStitchTTShifterOffsetSL2_0(),
                                        c.getStepStitchTTShifterOffsetSL2_5(), c.getStepStitchTTShifterOffsetSL3_0(),
                                        c.getStepStitchTTShifterOffsetSL4_0(), c.getStepStitchTTShifterOffsetSL5_0(),
                                        c.getStepStitchTTShifterOffsetSL6_0()};
    return tracedPointLookup(keys, values, aKey, c.getStepStitchTTShifterOffsetInterpolated(),
                             "CSwcTTShifterStrategyStepStitchPattern::getCorrespondingThreadTensionValue( aKey = ");
}

namespace {
// Shared by the practical and the decorative lookup, whose ten values must keep this order. An
// interpolated width of 3.5 gives the mean of the offsets for 3 and 4.
const std::vector<double>& widthKeys()
{
    static const std::vector<double> keys = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0};
    return keys;
}
} // namespace

double practicalStitchLookup(const CSwcConfiguration& c, double aKey)
{
    const std::vector<double> values = {
        c.getPracticalStitchTTShifterOffsetSB0(), c.getPracticalStitchTTShifterOffsetSB1(),
        c.getPracticalStitchTTShifterOffsetSB2(), c.getPracticalStitchTTShifterOffsetSB3(),
        c.getPracticalStitchTTShifterOffsetSB4(), c.getPracticalStitchTTShifterOffsetSB5(),
        c.getPracticalStitchTTShifterOffsetSB6(), c.getPracticalStitchTTShifterOffsetSB7(),
        c.getPracticalStitchTTShifterOffsetSB8(), c.getPracticalStitchTTShifterOffsetSB9()};
    return tracedPointLookup(
        widthKeys(), values, aKey, c.getPracticalStitchTTShifterOffsetInterpolated(),
        "CSwcTTShifterStrategyPracticalStitchPattern::getCorrespondingThreadTensionValue( aKey = ");
}

double decorativeStitchLookup(const CSwcConfiguration& c, double aKey)
{
    const std::vector<double> values = {
        c.getDecorativeStitchTTShifterOffsetSB0(), c.getDecorativeStitchTTShifterOffsetSB1(),
        c.getDecorativeStitchTTShifterOffsetSB2(), c.getDecorativeStitchTTShifterOffsetSB3(),
        c.getDecorativeStitchTTShifterOffsetSB4(), c.getDecorativeStitchTTShifterOffsetSB5(),
        c.getDecorativeStitchTTShifterOffsetSB6(), c.getDecorativeStitchTTShifterOffsetSB7(),
        c.getDecorativeStitchTTShifterOffsetSB8(), c.getDecorativeStitchTTShifterOffsetSB9()};
    return tracedPointLookup(
        widthKeys(), values, aKey, c.getDecorativeStitchTTShifterOffsetInterpolated(),
        "CSwcTTShifterStrategyDocorativeStitchPattern::getCorrespondingThreadTensionValue( aKey = ");
}

// Works on a clone, as the link is handed out as a pointer to const. Nothing reaches the processor
// before setControlLinkValue, so a false return leaves the pattern's tension untouched.
bool writeStitchCategoryTension(const PARI::ParameterConstPtr& aParameter, std::uint16_t aId, double aKeyFactor,
                                double (*aLookup)(const CSwcConfiguration&, double),
                                const CSwcConfiguration& aConfiguration, const char* aHead)
{
    const PARI::ParameterConstPtr tension = controlLink(kSewThreadTension);
    if (tension.isNull()) {
        return false;
    }
    PARI::ParameterPtr copy = tension->clone();
    // A tension the user set for the moment is not overwritten.
    if (copy->hasLayerValue(PARI::CParameter::eTemporaryLayer)) {
        return false;
    }
    if (!hasTempValue(aParameter) || aParameter->getId() != aId) {
        return false;
    }
    // The factor brings the scale into the unit of the lookup's keys: 0.5 with a factor of 5 looks
    // up 2.5.
    const double key = tempValue(aParameter) * aKeyFactor;
    const double offset = aLookup(aConfiguration, key);
    traceMaster(std::string(aHead) + traceNumber(key) + " )" + "  ThreadTensionOffset = " + traceNumber(offset));
    // The offset replaces the DEFAULT value and is not added to it, so repeated scale changes do
    // not accumulate.
    copy->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(static_cast<float>(offset))));
    // Used without a null check because the tension found above can only have come from an
    // existing processor.
    CSWCHelper::getUniversalSewingProcessor()->setControlLinkValue(copy, nullptr, true, true, true,
                                                                   PARI::CParameter::eDefaultLayer);
    return true;
}

// Sectors 0, 2, 4 and 6 each hold a zone of 20 degrees around 0, 90, 180 and 270; between these
// zones, neighbouring sectors blend. An angle of 52 falls in the row from 45: sectors 1 and 2 with
// a blend of (52 - 45) / 35 = 0.2.
SAngleSectors selectAngleSectors(double aAngle)
{
    // 360 itself stays and ends in sector 0 through the last row, as 0 does through the default
    // result; 370 becomes 10.
    while (aAngle > 360.0) {
        aAngle -= 360.0;
    }
    struct Row {
        double from;
        int first;
        int second;
        bool blends;
    };
    // Ascending by start; an angle below 10 (negative ones included) or from 350 on is sector 0.
    static constexpr Row kRows[] = {{10.0, 0, 1, true},  {45.0, 1, 2, true},  {80.0, 2, 2, false},
                                    {100.0, 2, 3, true}, {135.0, 3, 4, true}, {170.0, 4, 4, false},
                                    {190.0, 4, 5, true}, {225.0, 5, 6, true}, {260.0, 6, 6, false},
                                    {280.0, 6, 7, true}, {315.0, 7, 0, true}, {350.0, 0, 0, false}};
    SAngleSectors result;
    if (aAngle < kRows[0].from) {
        return result;
    }
    // There is no early exit: later matches overwrite earlier ones, so the last row starting at or
    // below the angle wins. This relies on the ascending order.
    for (const Row& row : kRows) {
        if (aAngle >= row.from) {
            result.first = row.first;
            result.second = row.second;
            // Each blending row is 35 degrees wide, so the blend runs from 0 to just under 1.
            // Where both sectors are the same it stays at 0.5.
            result.blend = row.blends ? (aAngle - row.from) / 35.0 : 0.5;
        }
    }
    return result;
}

} // namespace SWC::swctension

// NOTE 1: with interpolation on, a key on a support point other than the last gets that point's
// value, and a key below the first point the line's extension; leaving the output at its start
// value there would give 0 on every support point.
