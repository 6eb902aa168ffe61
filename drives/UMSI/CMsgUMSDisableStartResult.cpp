#include "drives/UMSI/CMsgUMSDisableStartResult.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSDisableStartResult, 8)

void CMsgUMSDisableStartResult::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "State", m_state);
    SERI::addSimple(context, "Id", m_id);
}

} // namespace UMSI
