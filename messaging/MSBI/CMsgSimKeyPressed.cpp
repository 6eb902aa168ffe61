#include "messaging/MSBI/CMsgSimKeyPressed.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSimKeyPressed::CMsgSimKeyPressed(std::uint16_t key) : m_key(key) {}

void CMsgSimKeyPressed::accept(IMsgHandler& handler) const
{
    handler.onMsgSimKeyPressed(*this);
}

} // namespace MSBI
