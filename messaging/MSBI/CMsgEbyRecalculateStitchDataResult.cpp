/*
 * Pairs new stitch data with a request number, so that a handler can match the answer to its
 * request; the number comes first here, unlike in the progress message.
 */
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataResult.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEbyRecalculateStitchDataResult::CMsgEbyRecalculateStitchDataResult(std::int32_t requestNumber,
                                                                       const MMU::CRcPtr<CEbyStitchData>& stitchData)
    : m_requestNumber(requestNumber), m_stitchData(stitchData)
{
}

void CMsgEbyRecalculateStitchDataResult::accept(IMsgHandler& handler) const
{
    handler.onMsgEbyRecalculateStitchDataResult(*this);
}

} // namespace MSBI
