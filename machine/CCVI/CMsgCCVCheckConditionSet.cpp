/*
 * Serializes the set's name and the query flag, which may be absent and then counts as false.
 */
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace CCVI {

MSGI_DEFINE_MESSAGE(CMsgCCVCheckConditionSet, 8)

void CMsgCCVCheckConditionSet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionName", m_conditionName);
    SERI::addOptional(context, "Query", m_query, false);
}

} // namespace CCVI
