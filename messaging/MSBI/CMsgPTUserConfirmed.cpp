/*
 * Carries the user's answer to the handler as a plain integer and spells it out by its enumerator
 * name in the written details.
 */
#include "messaging/MSBI/CMsgPTUserConfirmed.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgPTUserConfirmed::CMsgPTUserConfirmed(std::int32_t confirmation) : m_confirmation(confirmation) {}

void CMsgPTUserConfirmed::accept(IMsgHandler& handler) const
{
    handler.onMsgPTUserConfirmed(*this);
}

BTI::ITypedWriter& CMsgPTUserConfirmed::writeDetails(BTI::ITypedWriter& writer) const
{
    writer.writeCString(" Confirmation: ");
    // A value other than 0 or 1 adds no name, so the text ends after the label.
    if (m_confirmation == eConfirmedOK) {
        writer.writeCString("eConfirmedOK");
    } else if (m_confirmation == eConfirmedCancelled) {
        writer.writeCString("eConfirmedCancelled");
    }
    return writer;
}

} // namespace MSBI
