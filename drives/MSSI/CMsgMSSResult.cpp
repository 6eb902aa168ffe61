#include "drives/MSSI/CMsgMSSResult.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace MSSI {

MSGI_DEFINE_MESSAGE(CMsgMSSResult, 8)

void CMsgMSSResult::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Id", m_id);
    SERI::addSimple(context, "State", m_state);
}

} // namespace MSSI
