/*
 * Publishes a combination scale whose value and range are drawn from the scales of all patterns
 * where those exist. The combination's own control link supplies the starting point and the limits
 * that the patterns leave open. Range, scope and value reports all take the same path: publish
 * first, then update the stitch. Entering and leaving the scope also carries the two same-size
 * switches along.
 */
#include "sewing_controller/SWC/operations/out/COutOpCombinationScaleXY.h"

#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

namespace {

float limitOf(const PARI::VariantConstPtr& aLimit, float aFallback)
{
    // A missing limit is replaced by the fallback, so the caller gets a usable number in either
    // case.
    return swcparam::hasLimit(aLimit) ? aLimit->getFloat() : aFallback;
}

} // namespace

void COutOpCombinationScaleXY::publishCombinationScale(ISewingController& aController, std::int32_t aId)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return;
    }
    const PARI::ParameterConstPtr combination = processor->getControlInput(aId, -1, -1, -1);
    // Nothing is published without a combination value, although updateCombinationScale still
    // updates the stitch afterwards.
    if (!swcparam::hasValue(combination)) {
        return;
    }
    float value = swcparam::numberOf(combination);
    // If the combination has no limits, both start at its value, which gives a range of a single
    // point until the patterns widen it.
    float min = limitOf(combination->getMinValue(), value);
    float max = limitOf(combination->getMaxValue(), value);
    // Every id other than the X scale is treated as Y, so callers must pass one of the two
    // combination scales.
    const PARI::ParameterPtr patterns(
        new PARI::CParameter(aId == outid::kSewCombinationScaleX ? outid::kSewScaleX : outid::kSewScaleY));
    CSWCHelper::adjustParameterRangeToAllPatterns(patterns);
    // Pattern limits replace the combination's one by one. With a combination of 1.0 in 0.5 to 2.0
    // and patterns giving 1.5, a minimum of 0.8 and no maximum, the result is 1.5 in 0.8 to 2.0.
    if (swcparam::hasValue(patterns)) {
        value = swcparam::numberOf(patterns);
        min = limitOf(patterns->getMinValue(), min);
        max = limitOf(patterns->getMaxValue(), max);
    }
    const PARI::ParameterPtr published = combination->clone();
    // The value is published in the DEFAULT layer, so the TEMP value copied by clone has to go or
    // it would travel along with it.
    published->clearTempValue();
    published->setMinValue(PARI::VariantPtr(new PARI::CVariant(min)));
    published->setMaxValue(PARI::VariantPtr(new PARI::CVariant(max)));
    published->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(value)));
    aController.publishParameterChanged(published);
}

void COutOpCombinationScaleXY::updateCombinationScale(std::int32_t aId)
{
    publishCombinationScale(controller(), aId);
    // Passes -1 for pattern and id, since the scale belongs to the combination and not to one
    // pattern.
    updateStitch(-1, -1, false);
}

void COutOpCombinationScaleXY::onCLChangeRange(std::int32_t aId)
{
    updateCombinationScale(aId);
}

void COutOpCombinationScaleXY::onCLChangeScope(std::int32_t aId)
{
    updateCombinationScale(aId);
}

void COutOpCombinationScaleXY::onCLChangeValue(std::int32_t aId)
{
    updateCombinationScale(aId);
}

void COutOpCombinationScaleXY::onCLEnterScope(std::int32_t aId)
{
    updateCombinationScale(aId);
    // Both switches start out as false when the scale becomes available; onCLExitScope withdraws
    // them by publishing their ids without a value.
    for (const std::uint16_t id : {outid::kSewMakeSameLength, outid::kSewMakeSameWidth}) {
        publishParameter(
            PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(false)))));
    }
}

void COutOpCombinationScaleXY::onCLExitScope(std::int32_t aId)
{
    COutOperation::onCLExitScope(aId);
    publishIdWithoutValue(outid::kSewMakeSameLength);
    publishIdWithoutValue(outid::kSewMakeSameWidth);
}

} // namespace SWC
