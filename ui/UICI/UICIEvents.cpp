/*
 * Hands the bus message's reference to the first taker, or releases it when the event goes
 * untaken.
 */
#include "ui/UICI/UICIEvents.h"

#include "messaging/MSBI/IMsg.h"

namespace UICI {

evUICIDispatchMsg::~evUICIDispatchMsg()
{
    if (m_message != nullptr) {
        m_message->release();
    }
}

const MSBI::IMsg* evUICIDispatchMsg::takeMessage()
{
    const MSBI::IMsg* message = m_message;
    m_message = nullptr;
    return message;
}

} // namespace UICI
