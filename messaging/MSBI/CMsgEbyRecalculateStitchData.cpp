/*
 * Builds a batch of recalculation requests, empty or with a first one, which addRequest extends
 * before the message is sent; accept then hands the whole batch to the handler in one call.
 */
#include "messaging/MSBI/CMsgEbyRecalculateStitchData.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

// Starts with no requests; accept makes its handler call even when none was added.
CMsgEbyRecalculateStitchData::CMsgEbyRecalculateStitchData() = default;

CMsgEbyRecalculateStitchData::CMsgEbyRecalculateStitchData(std::int32_t requestNumber,
                                                           const MMU::CRcPtr<CEbyStitchData>& stitchData,
                                                           const CEbyRecalculateItem::CFloatPair& floatPair,
                                                           const CEbyRecalculateItem::CParameterPair& parameterPair)
{
    addRequest(requestNumber, stitchData, floatPair, parameterPair);
}

void CMsgEbyRecalculateStitchData::accept(IMsgHandler& handler) const
{
    handler.onMsgEbyRecalculateStitchData(*this);
}

void CMsgEbyRecalculateStitchData::addRequest(std::int32_t requestNumber, const MMU::CRcPtr<CEbyStitchData>& stitchData,
                                              const CEbyRecalculateItem::CFloatPair& floatPair,
                                              const CEbyRecalculateItem::CParameterPair& parameterPair)
{
    // Each request is a heap object of its own, owned by the vector, so its address stays the same
    // when the vector grows.
    m_requests.push_back(std::make_unique<CEbyRecalculateItem>(requestNumber, stitchData, floatPair, parameterPair));
}

} // namespace MSBI
