#include "sewing_controller/SWC/operations/out/COutOpPatternNeedsFeedDogInactive.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

// The change request goes out as a CMsgPARChangeParameter through the core.
void COutOpPatternNeedsFeedDogInactive::requestFeedDog(std::int32_t aId)
{
    const PARI::ParameterConstPtr needsInactive = readStateOutput(aId);
    if (swcparam::hasValue(needsInactive)) {
        controller().requestParameterChange(static_cast<std::int16_t>(outid::kKvdFeedDogIsUp),
                                            !swcparam::valueOf(needsInactive)->getBool());
    }
}

void COutOpPatternNeedsFeedDogInactive::onSOChangeScope(std::int32_t aId)
{
    COutOperation::onSOChangeScope(aId);
    requestFeedDog(aId);
}

void COutOpPatternNeedsFeedDogInactive::onSOChangeValue(std::int32_t aId)
{
    COutOperation::onSOChangeValue(aId);
    requestFeedDog(aId);
}

void COutOpPatternNeedsFeedDogInactive::onSOEnterScope(std::int32_t aId)
{
    COutOperation::onSOEnterScope(aId);
    requestFeedDog(aId);
}

void COutOpPatternNeedsFeedDogInactive::onSOExitScope(std::int32_t aId)
{
    COutOperation::onSOExitScope(aId);
    controller().requestParameterChange(static_cast<std::int16_t>(outid::kKvdFeedDogIsUp), true);
}

} // namespace SWC
