#pragma once
// Bus message 19, "MsgEnterPreviousMode": asks the machine controller to go back to the previous
// mode.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgEnterPreviousMode final : public CMsg {
public:
    static constexpr std::int32_t kId = 19;

    CMsgEnterPreviousMode();

    const char* getName() const override { return "MsgEnterPreviousMode"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
};

} // namespace MSBI
