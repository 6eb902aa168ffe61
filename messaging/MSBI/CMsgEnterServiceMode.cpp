/*
 * Takes a sub-mode number, or SYMI::eDefault from the default constructor, to the service mode's
 * handler operation; the number is stored as given and turned into a name only when the details
 * are written.
 */
#include "messaging/MSBI/CMsgEnterServiceMode.h"

#include "framework/BTI/ITypedWriter.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEnterServiceMode::CMsgEnterServiceMode() : m_subMode(SYMI::eDefault) {}

CMsgEnterServiceMode::CMsgEnterServiceMode(std::int32_t subMode) : m_subMode(subMode) {}

void CMsgEnterServiceMode::accept(IMsgHandler& handler) const
{
    handler.onMsgEnterServiceMode(*this);
}

BTI::ITypedWriter& CMsgEnterServiceMode::writeDetails(BTI::ITypedWriter& writer) const
{
    return writer.writeCString(" SubMode: ").writeCString(SYMI::getSubModeName(m_subMode));
}

} // namespace MSBI
