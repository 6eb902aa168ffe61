#pragma once
// Bus message 14, "MsgEnterSewingMode": asks the machine controller to enter sewing.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgEnterSewingMode final : public CMsg {
public:
    static constexpr std::int32_t kId = 14;

    CMsgEnterSewingMode();

    const char* getName() const override { return "MsgEnterSewingMode"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
};

} // namespace MSBI
