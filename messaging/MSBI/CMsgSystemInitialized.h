#pragma once
// Bus message 12, "MsgSystemInitialized": the system is initialised; carries a text for the UI.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>
#include <string>

namespace MSBI {

class CMsgSystemInitialized final : public CMsg {
public:
    static constexpr std::int32_t kId = 12;

    explicit CMsgSystemInitialized(const char* text);

    const char* getName() const override { return "MsgSystemInitialized"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    const std::string& getText() const { return m_text; }

private:
    std::string m_text;
};

} // namespace MSBI
