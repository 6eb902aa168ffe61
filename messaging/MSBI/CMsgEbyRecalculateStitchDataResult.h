#pragma once
// Bus message 4, "MsgEbyRecalculateStitchDataResult": the embroidery recalculation's answer: the
// new stitch data of a request.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSBI/CEbyStitchData.h"

#include <cstdint>

namespace MSBI {

class CMsgEbyRecalculateStitchDataResult final : public CMsg {
public:
    static constexpr std::int32_t kId = 4;

    CMsgEbyRecalculateStitchDataResult(std::int32_t requestNumber, const MMU::CRcPtr<CEbyStitchData>& stitchData);

    const char* getName() const override { return "MsgEbyRecalculateStitchDataResult"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    std::int32_t getRequestNumber() const { return m_requestNumber; }
    MMU::CRcPtr<CEbyStitchData> getStitchData() const { return m_stitchData; }

private:
    std::int32_t m_requestNumber;
    MMU::CRcPtr<CEbyStitchData> m_stitchData;
};

} // namespace MSBI
