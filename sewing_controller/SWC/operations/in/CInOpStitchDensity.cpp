/*
 * Converts a density given at the scaled size back to the unscaled one and writes it to the link,
 * the inverse of what CInOpScaleXY publishes for a Y scale.
 */
#include "sewing_controller/SWC/operations/in/CInOpStitchDensity.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void CInOpStitchDensity::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr || controller().isMachineRunning()) {
        return;
    }
    const PARI::ParameterPtr density = aParameter->clone();
    const PARI::ParameterConstPtr scaleY = inop::link(inop::kSewScaleY);
    // A missing scale yields 0.0, which fails the test below, so the copy is written unconverted.
    const double scale = inop::doubleOf(scaleY, 0.0);
    const PARI::VariantConstPtr unscaled =
        scaleY.isNull() ? PARI::VariantConstPtr() : scaleY->getValue(PARI::CParameter::eDefaultLayer, true);
    if (scale > 0.0 && !unscaled.isNull() && unscaled->isScalar() && swcparam::hasValue(aParameter) &&
        swcparam::valueOf(aParameter)->isScalar()) {
        // With DEFAULT 1.0 and scale 1.5, a requested 0.75 is stored as 0.5.
        const double factor = unscaled->getDouble() / scale;
        density->setTempValue(static_cast<float>(swcparam::valueOf(aParameter)->getDouble() * factor));
    }
    inop::writeLinkTraced(density);
}

} // namespace SWC
