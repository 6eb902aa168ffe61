/*
 * Carries a sub-mode number to the handler, SYMI::eDefault when the sender gives none, and adds
 * the sub-mode's name to the message's written details.
 */
#include "messaging/MSBI/CMsgEnterProductionTestMode.h"

#include "framework/BTI/ITypedWriter.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEnterProductionTestMode::CMsgEnterProductionTestMode() : m_subMode(SYMI::eDefault) {}

CMsgEnterProductionTestMode::CMsgEnterProductionTestMode(std::int32_t subMode) : m_subMode(subMode) {}

void CMsgEnterProductionTestMode::accept(IMsgHandler& handler) const
{
    handler.onMsgEnterProductionTestMode(*this);
}

BTI::ITypedWriter& CMsgEnterProductionTestMode::writeDetails(BTI::ITypedWriter& writer) const
{
    // The calls chain because writeCString returns a writer, which is also this method's result.
    return writer.writeCString(" SubMode: ").writeCString(SYMI::getSubModeName(m_subMode));
}

} // namespace MSBI
