#include "messaging/MSBI/CEbyRecalculateItem.h"

namespace MSBI {

CEbyRecalculateItem::CEbyRecalculateItem(std::int32_t requestNumber, const MMU::CRcPtr<CEbyStitchData>& stitchData,
                                         const CFloatPair& floatPair, const CParameterPair& parameterPair)
    : m_requestNumber(requestNumber), m_stitchData(stitchData), m_parameterPair(parameterPair), m_floatPair(floatPair)
{
}

} // namespace MSBI
