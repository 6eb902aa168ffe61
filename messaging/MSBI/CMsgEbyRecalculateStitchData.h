#pragma once
// Bus message 3, "MsgEbyRecalculateStitchData": asks the embroidery recalculation for new stitch
// data; the message owns its requests.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSBI/CEbyRecalculateItem.h"
#include "messaging/MSBI/CEbyStitchData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MSBI {

class CMsgEbyRecalculateStitchData final : public CMsg {
public:
    static constexpr std::int32_t kId = 3;

    CMsgEbyRecalculateStitchData();
    CMsgEbyRecalculateStitchData(std::int32_t requestNumber, const MMU::CRcPtr<CEbyStitchData>& stitchData,
                                 const CEbyRecalculateItem::CFloatPair& floatPair,
                                 const CEbyRecalculateItem::CParameterPair& parameterPair);

    const char* getName() const override { return "MsgEbyRecalculateStitchData"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    const std::vector<std::unique_ptr<CEbyRecalculateItem>>& getRequests() const { return m_requests; }

    // Appends a request.
    void addRequest(std::int32_t requestNumber, const MMU::CRcPtr<CEbyStitchData>& stitchData,
                    const CEbyRecalculateItem::CFloatPair& floatPair,
                    const CEbyRecalculateItem::CParameterPair& parameterPair);

private:
    std::vector<std::unique_ptr<CEbyRecalculateItem>> m_requests;
};

} // namespace MSBI
