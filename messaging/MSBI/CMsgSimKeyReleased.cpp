#include "messaging/MSBI/CMsgSimKeyReleased.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSimKeyReleased::CMsgSimKeyReleased(std::uint16_t key) : m_key(key) {}

void CMsgSimKeyReleased::accept(IMsgHandler& handler) const
{
    handler.onMsgSimKeyReleased(*this);
}

} // namespace MSBI
