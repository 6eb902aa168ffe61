/*
 * Serializes the set's name and the optional query flag; the requester is left out, being taken
 * from the thread that builds the message.
 */
#include "machine/CCVI/CMsgCCVCheckAndAssertConditionSet.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace CCVI {

MSGI_DEFINE_MESSAGE(CMsgCCVCheckAndAssertConditionSet, 8)

void CMsgCCVCheckAndAssertConditionSet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionName", m_conditionName);
    SERI::addOptional(context, "Query", m_query, false);
}

} // namespace CCVI
