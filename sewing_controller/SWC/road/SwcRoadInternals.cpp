/*
 * Reads combination-wide parameters from the sewing processor and turns them into plain doubles.
 * The two link getters hand on an empty pointer when there is no processor, and valueOf turns that
 * into 0, so orientationAngle needs no checks of its own.
 */
#include "sewing_controller/SWC/road/SwcRoadInternals.h"

#include "sewing_controller/SWC/core/SwcParameters.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC::swcroad {

PARI::ParameterConstPtr controlLink(USPI::IUniversalSewingProcessor* aProcessor, std::uint16_t aId)
{
    return aProcessor != nullptr ? aProcessor->getControlInput(aId, -1, -1, -1) : PARI::ParameterConstPtr();
}

PARI::ParameterConstPtr stateOutput(USPI::IUniversalSewingProcessor* aProcessor, std::uint16_t aId)
{
    return aProcessor != nullptr ? aProcessor->getStateOutput(aId, -1, -1, -1) : PARI::ParameterConstPtr();
}

double valueOf(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter)) {
        return 0.0;
    }
    const PARI::VariantConstPtr value = swcparam::valueOf(aParameter);
    return value->isScalar() ? value->getDouble() : 0.0;
}

double orientationAngle(USPI::IUniversalSewingProcessor* aProcessor)
{
    double angle = valueOf(controlLink(aProcessor, kSewPatternOrientationAngle)) +
                   valueOf(controlLink(aProcessor, kSewCombinationOrientationAngle));
    // Only the upper side is folded: 350 + 30 gives 20, while a negative sum such as -45 is
    // returned as it is, and isTurned counts it as turned.
    while (angle > 360.0) {
        angle -= 360.0;
    }
    return angle;
}

} // namespace SWC::swcroad
