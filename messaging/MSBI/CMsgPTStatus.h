#pragma once
// Bus message 33, "MsgPTStatus": the state of one production test for the service UI.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgPTStatus final : public CMsg {
public:
    static constexpr std::int32_t kId = 33;
    enum EStatus : std::int32_t { eStatusNotYetDone = 0, eStatusPassed = 1, eStatusFailed = 2 };

    CMsgPTStatus(std::int32_t test, bool enabled, std::int32_t status);

    const char* getName() const override { return "MsgPTStatus"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
    BTI::ITypedWriter& writeDetails(BTI::ITypedWriter& writer) const override;

    bool isEnabled() const { return m_enabled; }
    std::int32_t getStatus() const { return m_status; }
    std::int32_t getTest() const { return m_test; }

private:
    bool m_enabled;
    std::int32_t m_status;
    std::int32_t m_test;
};

} // namespace MSBI
