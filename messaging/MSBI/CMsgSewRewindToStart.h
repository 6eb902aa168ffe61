#pragma once
// Bus message 30, "MsgSewRewindToStart": asks the sewing controller to go back to the start of the
// combination.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgSewRewindToStart final : public CMsg {
public:
    static constexpr std::int32_t kId = 30;

    CMsgSewRewindToStart();

    const char* getName() const override { return "MsgSewRewindToStart"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
};

} // namespace MSBI
