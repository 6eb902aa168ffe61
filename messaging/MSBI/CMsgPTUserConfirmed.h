#pragma once
// Bus message 34, "MsgPTUserConfirmed": the user's answer to a production test's question.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgPTUserConfirmed final : public CMsg {
public:
    static constexpr std::int32_t kId = 34;
    enum EConfirmation : std::int32_t { eConfirmedOK = 0, eConfirmedCancelled = 1 };

    explicit CMsgPTUserConfirmed(std::int32_t confirmation);

    const char* getName() const override { return "MsgPTUserConfirmed"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
    BTI::ITypedWriter& writeDetails(BTI::ITypedWriter& writer) const override;

    std::int32_t getConfirmation() const { return m_confirmation; }

private:
    std::int32_t m_confirmation;
};

} // namespace MSBI
