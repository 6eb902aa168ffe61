/*
 * Brings the patterns to one common scale along the axis the id selects. The common value is read
 * once, then written to each pattern that has the link, and the stitch snapshot is refreshed after
 * the last write.
 */
#include "sewing_controller/SWC/operations/in/CInOpMakeSameXY.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void CInOpMakeSameXY::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    // An id other than SEW_MAKE_SAME_WIDTH is treated as the length.
    const bool width = aParameter->getId() == inop::kSewMakeSameWidth;
    const std::uint16_t combinationId = width ? inop::kSewCombinationScaleX : inop::kSewCombinationScaleY;
    const std::uint16_t scaleId = width ? inop::kSewScaleX : inop::kSewScaleY;
    // The combination's scale is only a condition here; its value is not used.
    if (!swcparam::hasValue(aParameter) || !swcparam::hasValue(inop::link(combinationId))) {
        return;
    }
    const PARI::ParameterConstPtr common = inop::overAllPatterns(scaleId);
    if (!swcparam::hasValue(common) || !swcparam::valueOf(common)->isScalar()) {
        return;
    }
    // Taken before the loop, so the writes cannot shift the target: scales of 0.8, 1.0 and 1.2 all
    // become 1.2.
    const float same = swcparam::valueOf(common)->getFloat();
    const std::int32_t patterns = inop::patternCount();
    for (std::int32_t pattern = 0; pattern < patterns; ++pattern) {
        const PARI::ParameterConstPtr scale = inop::patternLink(scaleId, pattern);
        if (swcparam::hasValue(scale)) {
            inop::writeLinkAt(inop::copyWithTemp(scale, same), pattern, true);
        }
    }
    controller().refreshStitchSnapShot();
}

} // namespace SWC
