#pragma once
// Names the ramp strategy, out of the presser-foot stepper handler's configured ones, that later
// moves use. Built by class name; received by the stepper handler on its thread.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace PFPI {

class CMsgPFPStepperStrategy : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPFPStepperStrategy, onMsgPFPStepperStrategy)

    CMsgPFPStepperStrategy() = default;
    explicit CMsgPFPStepperStrategy(std::string strategy) : m_strategy(std::move(strategy)) {}

    const std::string& getStrategy() const { return m_strategy; }

private:
    std::string m_strategy;
};

} // namespace PFPI
