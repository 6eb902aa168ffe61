#include "sewing_controller/SWC/operations/out/COutOpPatternCuttingSpaceWidth.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

bool COutOpPatternCuttingSpaceWidth::handBackFitted(std::int32_t aId)
{
    if (!fetchControlLinkParameter(aId)) {
        publishCurrentParameter(aId);
        return false;
    }
    const PARI::ParameterPtr fitted = getParameter()->clone();
    fitToResolution(fitted);
    setParameter(fitted);
    updateStitch(CSWCHelper::getPatternIndex(), aId, false);
    publishCurrentParameter(aId);
    return true;
}

void COutOpPatternCuttingSpaceWidth::onCLChangeRange(std::int32_t aId)
{
    handBackFitted(aId);
}

void COutOpPatternCuttingSpaceWidth::onCLChangeValue(std::int32_t aId)
{
    handBackFitted(aId);
}

void COutOpPatternCuttingSpaceWidth::onCLEnterScope(std::int32_t aId)
{
    if (handBackFitted(aId)) {
        controller().activateVirtualFunction(static_cast<std::int16_t>(aId), true);
    }
}

} // namespace SWC
