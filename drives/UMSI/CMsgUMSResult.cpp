/*
 * Serializes the answer to a move order; State and Reason go out as plain integers, so renumbering
 * their enums changes what serialized results mean.
 */
#include "drives/UMSI/CMsgUMSResult.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSResult, 24)

void CMsgUMSResult::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Id", m_id);
    SERI::addSimple(context, "State", m_state);
    SERI::addSimple(context, "Left", m_left);
    SERI::addSimple(context, "Reason", m_reason);
}

} // namespace UMSI
