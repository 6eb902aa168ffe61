#include "messaging/MSBI/CMsgSystemInitialized.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSystemInitialized::CMsgSystemInitialized(const char* text) : m_text(text != nullptr ? text : "") {}

void CMsgSystemInitialized::accept(IMsgHandler& handler) const
{
    handler.onMsgSystemInitialized(*this);
}

} // namespace MSBI
