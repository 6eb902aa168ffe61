/*
 * Serializes only the set's name; the requester is taken from the constructing thread and is not
 * written.
 */
#include "machine/CCVI/CMsgCCVIgnoreConditionSet.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace CCVI {

MSGI_DEFINE_MESSAGE(CMsgCCVIgnoreConditionSet, 8)

void CMsgCCVIgnoreConditionSet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionName", m_conditionName);
}

} // namespace CCVI
