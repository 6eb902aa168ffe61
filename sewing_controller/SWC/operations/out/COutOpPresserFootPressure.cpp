/*
 * Routes the overridden control-link reports through applyEffectivePressure(), so that the axis is
 * moved first and then the parameter that supplied the pressure is published. The base-class
 * handler runs only as the fallback, when no parameter supplied it.
 */
#include "sewing_controller/SWC/operations/out/COutOpPresserFootPressure.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

bool COutOpPresserFootPressure::applyEffectivePressure()
{
    PARI::ParameterConstPtr effective;
    controller().updatePresserFootPressure(CSWCHelper::getPresserFootPressure(effective));
    if (effective.isNull()) {
        return false;
    }
    setParameter(effective);
    // The id comes from the effective parameter, not from the report, so a report for one id can
    // publish another.
    publishCurrentParameter(effective->getId());
    return true;
}

void COutOpPresserFootPressure::onCLChangeRange(std::int32_t aId)
{
    if (!applyEffectivePressure()) {
        COutOperation::onCLChangeRange(aId);
    }
}

void COutOpPresserFootPressure::onCLChangeScope(std::int32_t aId)
{
    if (!applyEffectivePressure()) {
        COutOperation::onCLChangeScope(aId);
    }
}

void COutOpPresserFootPressure::onCLChangeValue(std::int32_t aId)
{
    if (!applyEffectivePressure()) {
        COutOperation::onCLChangeValue(aId);
    }
}

void COutOpPresserFootPressure::onCLEnterScope(std::int32_t aId)
{
    if (!applyEffectivePressure()) {
        COutOperation::onCLEnterScope(aId);
    }
}

} // namespace SWC
