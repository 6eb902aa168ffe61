#pragma once
// Bus message 11, "MsgSimEncoderValueChanged": an increment encoder of the simulation window
// moved.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgSimEncoderValueChanged final : public CMsg {
public:
    static constexpr std::int32_t kId = 11;

    CMsgSimEncoderValueChanged(std::uint16_t encoder, std::int32_t value);

    const char* getName() const override { return "MsgSimEncoderValueChanged"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    std::uint16_t getEncoder() const { return m_encoder; }
    std::int32_t getValue() const { return m_value; }

private:
    std::uint16_t m_encoder;
    std::int32_t m_value;
};

} // namespace MSBI
