/*
 * Serializes the cancellation by the set's name alone, the one thing by which receivers tell
 * cancellations apart.
 */
#include "machine/CCVI/CMsgCCVConditionSetUserCancelled.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace CCVI {

MSGI_DEFINE_MESSAGE(CMsgCCVConditionSetUserCancelled, 8)

void CMsgCCVConditionSetUserCancelled::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionName", m_conditionName);
}

} // namespace CCVI
