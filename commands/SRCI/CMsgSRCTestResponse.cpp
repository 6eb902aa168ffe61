#include "commands/SRCI/CMsgSRCTestResponse.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace SRCI {

MSGI_DEFINE_MESSAGE(CMsgSRCTestResponse, 8)

void CMsgSRCTestResponse::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Response", m_value);
}

} // namespace SRCI
