#pragma once
// Bus message 6, "MsgEbyRecalculateStitchDataAbort": asks the embroidery recalculation to give up
// a request.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgEbyRecalculateStitchDataAbort final : public CMsg {
public:
    static constexpr std::int32_t kId = 6;

    explicit CMsgEbyRecalculateStitchDataAbort(std::int32_t requestNumber);

    const char* getName() const override { return "MsgEbyRecalculateStitchDataAbort"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    std::int32_t getRequestNumber() const { return m_requestNumber; }

private:
    std::int32_t m_requestNumber;
};

} // namespace MSBI
