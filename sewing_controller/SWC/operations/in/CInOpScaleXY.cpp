/*
 * Holds a requested scale to its link's limits and forwards it, with extra steps that differ by
 * axis: X first clears the needle bar barrier, Y afterwards reports a density that matches the new
 * height. The density link itself is only read here; the scaled figure goes out as a report.
 */
#include "sewing_controller/SWC/operations/in/CInOpScaleXY.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

namespace {

// The request held to the range of its control link, as a copy.
PARI::ParameterPtr heldToLink(const PARI::ParameterConstPtr& aRequest)
{
    PARI::ParameterPtr held = aRequest->clone();
    const PARI::ParameterConstPtr link = inop::link(aRequest->getId());
    // A request that is not a scalar, or a link without limits, leaves the copy as it was.
    if (!swcparam::hasValue(aRequest) || !swcparam::valueOf(aRequest)->isScalar() || !swcparam::hasLimits(link)) {
        return held;
    }
    const double value = swcparam::valueOf(aRequest)->getDouble();
    const float minimum = link->getMinValue()->getFloat();
    const float maximum = link->getMaxValue()->getFloat();
    if (value < minimum) {
        held->setTempValue(minimum);
    } else if (value > maximum) {
        held->setTempValue(maximum);
    }
    return held;
}

} // namespace

void CInOpScaleXY::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (aParameter.isNull()) {
        return;
    }
    if (CSWCHelper::isScalingRestrictionIgnored()) {
        // Must come before heldToLink(), which reads the link's limits, so that the request is
        // held to the range as it stands after this update.
        controller().updateRestrictedRangeX(!controller().isMachineRunning());
    }
    const PARI::ParameterPtr scale = heldToLink(aParameter);
    const bool isX = aParameter->getId() == inop::kSewScaleX;
    if (isX) {
        clearNeedleBarBarrierWhenStopped();
    }
    // The density is computed after forwarding because publishScaledDensity() reads the scale from
    // the link, not from the request.
    CInOperation::notifyChange(scale);
    if (!isX) {
        publishScaledDensity();
    }
}

void CInOpScaleXY::notifyRelativeChange(const PARI::ParameterConstPtr&)
{
    TCSI_ASSERT_AT(false, 160);
}

void CInOpScaleXY::publishScaledDensity()
{
    const PARI::ParameterConstPtr density = inop::link(inop::kSewStitchDensity);
    const PARI::ParameterConstPtr scaleY = inop::link(inop::kSewScaleY);
    // Both layers must be present: their quotient is the scale factor, and without either one
    // nothing is published.
    if (density.isNull() || !swcparam::hasValue(scaleY) || !scaleY->hasLayerValue(PARI::CParameter::eTemporaryLayer) ||
        !scaleY->hasLayerValue(PARI::CParameter::eDefaultLayer)) {
        return;
    }
    const PARI::VariantConstPtr scaled = scaleY->getValue(PARI::CParameter::eTemporaryLayer, false);
    const PARI::VariantConstPtr unscaled = scaleY->getValue(PARI::CParameter::eDefaultLayer, false);
    // Keeps the division below from a zero or negative divisor.
    if (!scaled->isScalar() || !unscaled->isScalar() || unscaled->getFloat() <= 0.0f) {
        return;
    }
    const double factor = static_cast<double>(scaled->getFloat()) / unscaled->getFloat();
    // With density 0.5, TEMP 1.5 and DEFAULT 1.0 the factor is 1.5 and 0.75 is published.
    double shown = inop::doubleOf(density, 0.0) * factor;
    BTI::roundToStep(shown, 0.05);
    controller().publishParameterChanged(inop::copyWithTemp(density, static_cast<float>(shown)));
}

} // namespace SWC
