#pragma once
// Bus message 10, "MsgSimKeyReleased": a key of the simulation window went up.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgSimKeyReleased final : public CMsg {
public:
    static constexpr std::int32_t kId = 10;

    explicit CMsgSimKeyReleased(std::uint16_t key);

    const char* getName() const override { return "MsgSimKeyReleased"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    std::uint16_t getKey() const { return m_key; }

private:
    std::uint16_t m_key;
};

} // namespace MSBI
