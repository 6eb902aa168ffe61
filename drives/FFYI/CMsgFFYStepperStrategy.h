#pragma once
// Names the ramp strategy, out of the fabric feed Y handler's configured ones, that later moves use.
// Built by class name (scripts, PC link); received by the feed's handler on its thread.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace FFYI {

class CMsgFFYStepperStrategy : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgFFYStepperStrategy, onMsgFFYStepperStrategy)

    CMsgFFYStepperStrategy() = default;
    explicit CMsgFFYStepperStrategy(std::string strategy) : m_strategy(std::move(strategy)) {}

    const std::string& getStrategy() const { return m_strategy; }

private:
    std::string m_strategy;
};

} // namespace FFYI
