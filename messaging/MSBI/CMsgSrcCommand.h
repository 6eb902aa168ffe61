#pragma once
// Bus message 7, "MsgSrcCommand": a command to the running service test: start, step or stop.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgSrcCommand final : public CMsg {
public:
    static constexpr std::int32_t kId = 7;
    enum ECommand : std::int32_t { eStart = 0, eStep = 1, eStop = 2 };

    explicit CMsgSrcCommand(std::int32_t command);

    const char* getName() const override { return "MsgSrcCommand"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
    BTI::ITypedWriter& writeDetails(BTI::ITypedWriter& writer) const override;

    std::int32_t getCommand() const { return m_command; }

private:
    std::int32_t m_command;
};

} // namespace MSBI
