/*
 * Names the request to give up by its number alone and passes itself to the handler operation for
 * this message class.
 */
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataAbort.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEbyRecalculateStitchDataAbort::CMsgEbyRecalculateStitchDataAbort(std::int32_t requestNumber)
    : m_requestNumber(requestNumber)
{
}

void CMsgEbyRecalculateStitchDataAbort::accept(IMsgHandler& handler) const
{
    handler.onMsgEbyRecalculateStitchDataAbort(*this);
}

} // namespace MSBI
