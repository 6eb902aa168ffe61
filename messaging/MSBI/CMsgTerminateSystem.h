#pragma once
// Bus message 22, "MsgTerminateSystem": asks the machine controller to end the system.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgTerminateSystem final : public CMsg {
public:
    static constexpr std::int32_t kId = 22;

    CMsgTerminateSystem();

    const char* getName() const override { return "MsgTerminateSystem"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
};

} // namespace MSBI
