/*
 * Turns a requested combination scale into a factor on the patterns' own scales, so that their
 * proportions to each other stay as they were. The loop writes each pattern's link, then the
 * factor goes to the combination's link, and the stitch snapshot is refreshed once at the end.
 */
#include "sewing_controller/SWC/operations/in/CInOpCombinationScaleXY.h"

#include "framework/BTI/TextUtilities.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

namespace {

constexpr double kSmallest = 0.001;

} // namespace

void CInOpCombinationScaleXY::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter) || !swcparam::valueOf(aParameter)->isScalar()) {
        return;
    }
    // An id other than SEW_COMBINATION_SCALE_X is treated as the Y scale.
    const std::uint16_t scaleId =
        aParameter->getId() == inop::kSewCombinationScaleX ? inop::kSewScaleX : inop::kSewScaleY;
    // Both compared as the parameters' doubles, which carry no binary noise of the floats.
    double factor = swcparam::valueOf(aParameter)->getDouble();
    const double common = inop::doubleOf(inop::overAllPatterns(scaleId), 0.0);
    // With a request of 1.5 and a common scale of 1.2 the factor is 1.25: a pattern at 1.2 goes to
    // 1.5 and one at 0.8 to 1.0. If either number is not above 0.001 there is no division, the
    // patterns keep their scales and the request is stored as it came.
    if (common > kSmallest && factor > kSmallest) {
        factor /= common;
        const std::int32_t patterns = inop::patternCount();
        for (std::int32_t pattern = 0; pattern < patterns; ++pattern) {
            const PARI::ParameterConstPtr scale = inop::patternLink(scaleId, pattern);
            if (!swcparam::hasValue(scale)) {
                continue;
            }
            double scaled = inop::doubleOf(scale, 0.0) * factor;
            // Rounds in place to a multiple of 0.001.
            BTI::roundToStep(scaled, kSmallest);
            inop::writeLinkAt(inop::copyWithTemp(scale, static_cast<float>(scaled)), pattern, false);
        }
    }
    inop::writeLink(inop::copyWithTemp(aParameter, static_cast<float>(factor)));
    controller().refreshStitchSnapShot();
}

} // namespace SWC
