#include "sewing_controller/SWC/operations/out/COutOpDedicatedPresserFootPressure.h"

#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void COutOpDedicatedPresserFootPressure::synchronise()
{
    const PARI::ParameterConstPtr dedicated = readControlLink(outid::kSewDedicatedPresserFootPressure);
    PARI::ParameterConstPtr pressure = readControlLink(outid::kSewPresserFootPressure);
    if (!dedicated.isNull() && !pressure.isNull() && dedicated->hasLayerValue(PARI::CParameter::eUserLayer)) {
        const float user = dedicated->getValue(PARI::CParameter::eUserLayer, false)->getFloat();
        const float temporary = swcparam::numberOf(dedicated);
        const PARI::ParameterPtr copy = pressure->clone();
        copy->setTempValue(temporary);
        copy->setUserValue(user);
        pressure = copy;
    }
    publishParameter(pressure);
    PARI::ParameterConstPtr effective;
    controller().updatePresserFootPressure(CSWCHelper::getPresserFootPressure(effective));
}

void COutOpDedicatedPresserFootPressure::onCLChangeRange(std::int32_t aId)
{
    COutOperation::onCLChangeRange(aId);
    synchronise();
}

void COutOpDedicatedPresserFootPressure::onCLChangeScope(std::int32_t aId)
{
    COutOperation::onCLChangeScope(aId);
    synchronise();
}

void COutOpDedicatedPresserFootPressure::onCLChangeValue(std::int32_t aId)
{
    COutOperation::onCLChangeValue(aId);
    synchronise();
}

void COutOpDedicatedPresserFootPressure::onCLEnterScope(std::int32_t aId)
{
    COutOperation::onCLEnterScope(aId);
    const PARI::ParameterConstPtr dedicated = readControlLink(outid::kSewDedicatedPresserFootPressure);
    const PARI::ParameterConstPtr pressure = readControlLink(outid::kSewPresserFootPressure);
    if (!dedicated.isNull() && !pressure.isNull() && !dedicated->hasLayerValue(PARI::CParameter::eUserLayer)) {
        const PARI::ParameterConstPtr& source = swcparam::hasValue(pressure) ? pressure : dedicated;
        if (swcparam::hasValue(source)) {
            const PARI::ParameterPtr seeded = dedicated->clone();
            seeded->setTempValue(swcparam::numberOf(source));
            setControlLinkValue(seeded);
        }
    }
    synchronise();
}

} // namespace SWC
