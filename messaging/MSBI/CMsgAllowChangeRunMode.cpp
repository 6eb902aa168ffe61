#include "messaging/MSBI/CMsgAllowChangeRunMode.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgAllowChangeRunMode::CMsgAllowChangeRunMode(bool allowed) : m_allowed(allowed) {}

void CMsgAllowChangeRunMode::accept(IMsgHandler& handler) const
{
    handler.onMsgAllowChangeRunMode(*this);
}

BTI::ITypedWriter& CMsgAllowChangeRunMode::writeDetails(BTI::ITypedWriter& writer) const
{
    return writer.writeCString(m_allowed ? "Allowed" : "NOT Allowed");
}

} // namespace MSBI
