#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace SRCI {

MSGI_DEFINE_MESSAGE(CMsgSRCTestUserConfirmed, 8)

void CMsgSRCTestUserConfirmed::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Confirmation", m_value);
}

} // namespace SRCI
