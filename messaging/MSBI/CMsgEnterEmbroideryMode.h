#pragma once
// Bus message 15, "MsgEnterEmbroideryMode": asks the machine controller to enter embroidery.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgEnterEmbroideryMode final : public CMsg {
public:
    static constexpr std::int32_t kId = 15;

    CMsgEnterEmbroideryMode();

    const char* getName() const override { return "MsgEnterEmbroideryMode"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
};

} // namespace MSBI
