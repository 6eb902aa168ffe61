#pragma once
// Bus message 37, "MsgUIMessageBoxResult": the user's answer to a message box (EBusBoxResult:
// confirmed, or not), with the id of the box it answers.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

// The bus's own answer codes, the other way round from the UI's message (UICI::EUICBoxResult).
enum EBusBoxResult : std::int32_t {
    eBusBoxResult_Confirmed = 0,
    eBusBoxResult_NotConfirmed = 1,
};

class CMsgUIMessageBoxResult final : public CMsg {
public:
    static constexpr std::int32_t kId = 37;

    CMsgUIMessageBoxResult(std::int32_t boxId, std::int32_t result);

    const char* getName() const override { return "MsgUIMessageBoxResult"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    std::int32_t getResult() const { return m_result; }
    std::int32_t getBoxId() const { return m_boxId; }

private:
    std::int32_t m_result;
    std::int32_t m_boxId;
};

} // namespace MSBI
