#include "messaging/MSBI/CMsgUIMessageBoxResult.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgUIMessageBoxResult::CMsgUIMessageBoxResult(std::int32_t boxId, std::int32_t result)
    : m_result(result), m_boxId(boxId)
{
}

void CMsgUIMessageBoxResult::accept(IMsgHandler& handler) const
{
    handler.onMsgUIMessageBoxResult(*this);
}

} // namespace MSBI
