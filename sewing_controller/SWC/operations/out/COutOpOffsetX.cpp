#include "sewing_controller/SWC/operations/out/COutOpOffsetX.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

// The offset goes to the sewing worker's scale handling, whose thread-tension strategies follow it.
void COutOpOffsetX::handOver(std::int32_t aId)
{
    const PARI::ParameterConstPtr offset = readControlLink(aId);
    if (offset.isNull()) {
        return;
    }
    TCSI_ASSERT(offset->getId() == aId);
    controller().processValue(offset);
    setParameter(offset);
    updateStitch(-1, aId, false);
    publishCurrentParameter(aId);
}

void COutOpOffsetX::onCLChangeRange(std::int32_t aId)
{
    handOver(aId);
    COutOperation::onCLChangeRange(aId);
}

void COutOpOffsetX::onCLChangeValue(std::int32_t aId)
{
    handOver(aId);
    COutOperation::onCLChangeValue(aId);
}

void COutOpOffsetX::onCLEnterScope(std::int32_t aId)
{
    handOver(aId);
    COutOperation::onCLEnterScope(aId);
}

void COutOpOffsetX::onCLExitScope(std::int32_t aId)
{
    handOver(aId);
    COutOperation::onCLExitScope(aId);
}

} // namespace SWC
