#pragma once
// Bus message 13, "MsgEnterInitialMode": asks the machine controller to enter the initial mode.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgEnterInitialMode final : public CMsg {
public:
    static constexpr std::int32_t kId = 13;

    CMsgEnterInitialMode();

    const char* getName() const override { return "MsgEnterInitialMode"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
};

} // namespace MSBI
