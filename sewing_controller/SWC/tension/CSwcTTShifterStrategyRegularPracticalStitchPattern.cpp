/*
 * Derives a pattern's tension from a table over width and length and publishes it in one of two
 * ways. prepareSelection records the starting size; notifyScaleChanged then rounds the current
 * size, looks up the tension and either only shifts the axis or writes the parameter's DEFAULT
 * layer. The writing path also sets the TEMP layer, except on its first run after
 * prepareSelection. The last size is kept between calls so that the user's deviation can be
 * rescaled when the stitch size changes.
 */
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyRegularPracticalStitchPattern.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <cmath>

namespace SWC {

namespace {

// To the nearest multiple of 0.05, halves away from zero.
double toPracticalGrid(double value)
{
    // For example, 2.52 / 0.05 = 50.4 rounds to 50 and gives 2.5, while 2.53 gives 50.6, then 51
    // and 2.55.
    return static_cast<double>(CSWCHelper::roundToLong(value / 0.05)) * 0.05;
}

} // namespace

CSwcTTShifterStrategyRegularPracticalStitchPattern::CSwcTTShifterStrategyRegularPracticalStitchPattern(
    CSwcConfiguration* aConfiguration)
    : ASwcTableDrivenShifter(aConfiguration, kTypeName)
{
}

void CSwcTTShifterStrategyRegularPracticalStitchPattern::prepareSelection()
{
    // A scale without a TEMP value leaves the earlier size standing. The sizes taken here are not
    // rounded, unlike those that notifyScaleChanged stores.
    const PARI::ParameterConstPtr scaleX = swctension::controlLink(swctension::kSewScaleX);
    if (swctension::hasTempValue(scaleX)) {
        mylastScaleX = swctension::needlePositionXRange() * swctension::tempValue(scaleX);
    }
    const PARI::ParameterConstPtr scaleY = swctension::controlLink(swctension::kSewScaleY);
    if (swctension::hasTempValue(scaleY)) {
        mylastScaleY = swctension::feedYMax() * swctension::tempValue(scaleY);
    }
    // The next calculation that writes the parameter then sets the DEFAULT layer but makes no TEMP
    // write of its own.
    myFirstCalculationPending = true;
}

void CSwcTTShifterStrategyRegularPracticalStitchPattern::recalculate()
{
    notifyScaleChanged(swctension::controlLink(swctension::kSewScaleX));
}

bool CSwcTTShifterStrategyRegularPracticalStitchPattern::notifyScaleChanged(const PARI::ParameterConstPtr&)
{
    using PARI::CParameter;
    const PARI::ParameterConstPtr tension = swctension::controlLink(swctension::kSewThreadTension);
    if (tension.isNull()) {
        return false;
    }
    double width = 0.0;
    double length = 0.0;
    swctension::scaledStitchSize(width, length);
    // Rounding comes before the lookup, so sizes within the same 0.05 step share one table key and
    // one tension.
    width = toPracticalGrid(width);
    length = toPracticalGrid(length);
    double t = 0.0;
    getCorrespondingThreadTensionValue(width, length, t);
    // A table value of 45 becomes a tension of 4.5. The ratio further down uses undivided values,
    // where the factor of ten cancels out.
    t /= 10.0;
    swctension::traceMaster("CSwcTTShifterStrategyRegularPracticalStitchPattern::notifyScaleChanged");
    swctension::traceMaster("              ScaleX = " + traceNumber(width));
    swctension::traceMaster("              ScaleY = " + traceNumber(length));
    swctension::traceMaster(" ThreadTensionOffset = " + traceNumber(t));

    // The user's deviation, TEMP minus DEFAULT. It has to be read before the DEFAULT layer is
    // overwritten below, or it would be measured against the new table value. It stays 0 if either
    // layer is missing.
    double delta = 0.0;
    if (tension->hasLayerValue(CParameter::eTemporaryLayer) && tension->hasLayerValue(CParameter::eDefaultLayer)) {
        const double temp = swctension::layerValue(tension, CParameter::eTemporaryLayer, true);
        const double defaultValue = swctension::layerValue(tension, CParameter::eDefaultLayer, true);
        delta = temp - defaultValue;
        swctension::traceMaster("  currentTempValue    = " + traceNumber(temp));
        swctension::traceMaster("  currentDefaultValue = " + traceNumber(defaultValue));
        swctension::traceMaster("  currentDeltaValue   = " + traceNumber(delta));
    }

    const PARI::ParameterConstPtr shown =
        PARI::CMsgPARParameterChanged::getParameter(swctension::kSewShowThreadTensionStrategy);
    // Only an explicit 0 takes this branch. Without a TEMP value on the show parameter, or without
    // a DEFAULT layer on the tension, the writing path below runs instead.
    if (swctension::hasTempValue(shown) && swctension::tempValue(shown) == 0.0 &&
        tension->hasLayerValue(CParameter::eDefaultLayer)) {
        // Not shown: the axis sets t while the parameter keeps the user's value.
        double base = swctension::layerValue(tension, CParameter::eDefaultLayer, true);
        if (tension->hasLayerValue(CParameter::eUserLayer)) {
            base = swctension::layerValue(tension, CParameter::eUserLayer, true);
        }
        // The USER layer takes precedence over DEFAULT as the base: t = 4.5 with a user value of
        // 4.0 gives an offset of 0.5. Returning here leaves the last size and the pending mark
        // untouched.
        swctension::tensionAxis()->setOffset(static_cast<float>(t - base));
        return true;
    }

    // Clears a shift left by the branch above; the tension now goes into the parameter itself and
    // would otherwise be counted twice.
    swctension::tensionAxis()->setOffset(0.0f);
    double lastFactor = 0.0;
    // Asks the table at the previous size, so this must come before the last size is replaced.
    getCorrespondingThreadTensionValue(mylastScaleX, mylastScaleY, lastFactor);
    double newFactor = 0.0;
    getCorrespondingThreadTensionValue(width, length, newFactor);
    swctension::traceMaster("  mylastScaleX  = " + traceNumber(mylastScaleX) + "  mylastScaleY  = " +
                            traceNumber(mylastScaleY) + "  lastUserValueFactor = " + traceNumber(lastFactor));
    swctension::traceMaster("  scaleX        = " + traceNumber(width) + "  scaleY        = " + traceNumber(length) +
                            "  newUserValueFactor  = " + traceNumber(newFactor));
    mylastScaleX = width;
    mylastScaleY = length;
    // The deviation carries over only through a usable ratio; see NOTE 1.
    double temp = t;
    // With t = 4.0, delta = 0.5, newFactor = 40 and lastFactor = 50 the result is 4.0 + 0.5 * 40 /
    // 50 = 4.4.
    if (lastFactor != 0.0) {
        const double carried = t + delta * newFactor / lastFactor;
        if (std::isfinite(carried)) {
            temp = carried;
        }
    }
    swctension::traceMaster("  temp    = " + traceNumber(temp));
    swctension::traceMaster("  default = " + traceNumber(t));

    USPI::IUniversalSewingProcessor* usp = CSWCHelper::getUniversalSewingProcessor();
    PARI::ParameterPtr table(
        new CParameter(swctension::kSewThreadTension, PARI::VariantPtr(new PARI::CVariant(static_cast<float>(t)))));
    // The new parameter is built from a name and a value alone, so the limits are added as clones
    // and not shared with the live parameter.
    if (!tension->getMinValue().isNull()) {
        table->setMinValue(tension->getMinValue()->clone());
    }
    if (!tension->getMaxValue().isNull()) {
        table->setMaxValue(tension->getMaxValue()->clone());
    }
    usp->setControlLinkValue(table, nullptr, true, true, true, CParameter::eDefaultLayer);
    if (!myFirstCalculationPending) {
        // Read again after the DEFAULT write, so that the copy starts from the state that write
        // left behind. The clone is needed because the link is const.
        const PARI::ParameterConstPtr again = swctension::controlLink(swctension::kSewThreadTension);
        if (!again.isNull()) {
            PARI::ParameterPtr copy = again->clone();
            copy->setTempValue(static_cast<float>(temp));
            usp->setControlLinkValue(copy, nullptr, true, true, false, CParameter::eTemporaryLayer);
        }
    }
    myFirstCalculationPending = false;
    return true;
}

} // namespace SWC

// NOTE 1: the last table value is 0 on the first calculation after a start (the last width and
// length are still 0) and wherever the table holds 0; the ratio is then undefined. The new tension
// is then the table's alone, without the user's deviation, so that no infinite or undefined value
// reaches the TEMP layer and with it the saved stitch settings.
