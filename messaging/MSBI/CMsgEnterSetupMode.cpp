/*
 * Takes a sub-mode number to the setup mode's handler operation, with SYMI::eDefault standing in
 * when the sender names none; the written details show the sub-mode by name, not by number.
 */
#include "messaging/MSBI/CMsgEnterSetupMode.h"

#include "framework/BTI/ITypedWriter.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEnterSetupMode::CMsgEnterSetupMode() : m_subMode(SYMI::eDefault) {}

CMsgEnterSetupMode::CMsgEnterSetupMode(std::int32_t subMode) : m_subMode(subMode) {}

void CMsgEnterSetupMode::accept(IMsgHandler& handler) const
{
    handler.onMsgEnterSetupMode(*this);
}

BTI::ITypedWriter& CMsgEnterSetupMode::writeDetails(BTI::ITypedWriter& writer) const
{
    return writer.writeCString(" SubMode: ").writeCString(SYMI::getSubModeName(m_subMode));
}

} // namespace MSBI
