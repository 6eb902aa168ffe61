#pragma once
// Bus message 20, "MsgEnterPreviousRunMode": asks the machine controller to go back to the
// previous run mode.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgEnterPreviousRunMode final : public CMsg {
public:
    static constexpr std::int32_t kId = 20;

    CMsgEnterPreviousRunMode();

    const char* getName() const override { return "MsgEnterPreviousRunMode"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
};

} // namespace MSBI
