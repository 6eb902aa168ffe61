#pragma once
// Bus message 18, "MsgEnterProductionTestMode": asks the machine controller to enter the
// production test with a sub-mode.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgEnterProductionTestMode final : public CMsg {
public:
    static constexpr std::int32_t kId = 18;

    CMsgEnterProductionTestMode();
    explicit CMsgEnterProductionTestMode(std::int32_t subMode);

    const char* getName() const override { return "MsgEnterProductionTestMode"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
    BTI::ITypedWriter& writeDetails(BTI::ITypedWriter& writer) const override;

    std::int32_t getSubMode() const { return m_subMode; }

private:
    std::int32_t m_subMode;
};

} // namespace MSBI
