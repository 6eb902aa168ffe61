#pragma once
// Bus message 35, "MsgAppModeStarted": the bus's announcement that the machine has started in a
// run mode and sub-mode.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgAppModeStarted final : public CMsg {
public:
    static constexpr std::int32_t kId = 35;

    CMsgAppModeStarted(std::int32_t runMode, std::int32_t subMode);

    const char* getName() const override { return "MsgAppModeStarted"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    std::int32_t getRunMode() const { return m_runMode; }
    std::int32_t getSubMode() const { return m_subMode; }

private:
    std::int32_t m_runMode;
    std::int32_t m_subMode;
};

} // namespace MSBI
