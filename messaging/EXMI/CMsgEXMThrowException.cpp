/*
 * Turns each delivery of the message into a new exception for the manager, then delivers the
 * message as usual.
 */
#include "messaging/EXMI/CMsgEXMThrowException.h"

#include "messaging/EXMI/CKVD_Info.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace EXMI {

MSGI_DEFINE_MESSAGE(CMsgEXMThrowException, 8)

void CMsgEXMThrowException::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ID", m_id);
    SERI::addSimple(context, "Severity", m_severity);
    SERI::addSimple(context, "Info", m_info);
}

bool CMsgEXMThrowException::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Without a manager only the report is skipped; the receivers still get the message.
    if (IExmMGR* manager = SYMI::CManagerSingleton<IExmMGR>::getInstance()) {
        // Code and severity have the same type, so swapping them would compile unnoticed.
        manager->onException(new CKVD_Info(m_id, m_severity, m_info));
    }
    return IMessage::deliver(receivers, key);
}

} // namespace EXMI
