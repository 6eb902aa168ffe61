#include "messaging/MSBI/CMsgSrcCommand.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSrcCommand::CMsgSrcCommand(std::int32_t command) : m_command(command) {}

void CMsgSrcCommand::accept(IMsgHandler& handler) const
{
    handler.onMsgSrcCommand(*this);
}

BTI::ITypedWriter& CMsgSrcCommand::writeDetails(BTI::ITypedWriter& writer) const
{
    static constexpr const char* kNames[] = {"eStart", "eStep", "eStop"};
    const bool known = m_command >= eStart && m_command <= eStop;
    return writer.writeCString(known ? kNames[m_command] : "invalid command");
}

} // namespace MSBI
