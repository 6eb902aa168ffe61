#include "commands/CMDI/messages/CMsgCMDOutput.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace CMDI {

MSGI_DEFINE_MESSAGE(CMsgCMDOutput, 32)

void CMsgCMDOutput::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "SessionId", m_sessionId);
    SERI::addSimple(context, "Text", m_text);
}

} // namespace CMDI
