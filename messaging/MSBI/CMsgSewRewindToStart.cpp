#include "messaging/MSBI/CMsgSewRewindToStart.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSewRewindToStart::CMsgSewRewindToStart() = default;

void CMsgSewRewindToStart::accept(IMsgHandler& handler) const
{
    handler.onMsgSewRewindToStart(*this);
}

} // namespace MSBI
