/*
 * Names the fields the answer is serialized by; a message built without arguments says not ok
 * until they are read.
 */
#include "machine/CCVI/CMsgCCVConditionSetResult.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace CCVI {

MSGI_DEFINE_MESSAGE(CMsgCCVConditionSetResult, 8)

void CMsgCCVConditionSetResult::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionName", m_conditionName);
    SERI::addSimple(context, "Ok", m_ok);
}

} // namespace CCVI
