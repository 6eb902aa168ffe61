#pragma once
// One request of the embroidery recalculation (bus message 3): the requester's number for it,
// the stitch data to recalculate and two pairs of values whose roles the recalculation fixes.
// Owned by its message.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSBI/CEbyStitchData.h"

#include <cstdint>

namespace MSBI {

class CEbyRecalculateItem {
public:
    struct CParameterPair {
        std::int32_t value = 0;
        float factor = 1.0f;
    };
    struct CFloatPair {
        float first = 1.0f;
        float second = 1.0f;
    };

    CEbyRecalculateItem(std::int32_t requestNumber, const MMU::CRcPtr<CEbyStitchData>& stitchData,
                        const CFloatPair& floatPair, const CParameterPair& parameterPair);

    std::int32_t getRequestNumber() const { return m_requestNumber; }
    MMU::CRcPtr<CEbyStitchData> getStitchData() const { return m_stitchData; }
    const CParameterPair& getParameterPair() const { return m_parameterPair; }
    const CFloatPair& getFloatPair() const { return m_floatPair; }

private:
    std::int32_t m_requestNumber;
    MMU::CRcPtr<CEbyStitchData> m_stitchData;
    CParameterPair m_parameterPair;
    CFloatPair m_floatPair;
};

} // namespace MSBI
