#pragma once
// Bus message 32, "MsgSewResetStitchSettings": asks the sewing controller to reset the stitch
// settings of a parameter layer.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgSewResetStitchSettings final : public CMsg {
public:
    static constexpr std::int32_t kId = 32;
    enum ELayer : std::int32_t { eDefault = 0, eUser = 1, eTemporary = 2 };

    CMsgSewResetStitchSettings(std::int32_t layer, std::int32_t value);

    const char* getName() const override { return "MsgSewResetStitchSettings"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
    BTI::ITypedWriter& writeDetails(BTI::ITypedWriter& writer) const override;

    std::int32_t getLayer() const { return m_layer; }
    std::int32_t getValue() const { return m_value; }

private:
    std::int32_t m_layer;
    std::int32_t m_value;
};

} // namespace MSBI
