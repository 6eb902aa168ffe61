#include "commands/SRCI/CMsgSRCTestCommand.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace SRCI {

MSGI_DEFINE_MESSAGE(CMsgSRCTestCommand, 8)

void CMsgSRCTestCommand::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Command", m_value);
}

} // namespace SRCI
