#pragma once
// Bus message 5, "MsgEbyRecalculateStitchDataProgress": how far the embroidery recalculation of a
// request has come.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgEbyRecalculateStitchDataProgress final : public CMsg {
public:
    static constexpr std::int32_t kId = 5;

    CMsgEbyRecalculateStitchDataProgress(std::int32_t progress, std::int32_t requestNumber);

    const char* getName() const override { return "MsgEbyRecalculateStitchDataProgress"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    std::int32_t getRequestNumber() const { return m_requestNumber; }
    std::int32_t getProgress() const { return m_progress; }

private:
    std::int32_t m_requestNumber;
    std::int32_t m_progress;
};

} // namespace MSBI
