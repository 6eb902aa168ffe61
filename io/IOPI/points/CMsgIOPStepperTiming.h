#pragma once
// The step times of one planned move of a named stepper, for diagnosis: the stepper commands'
// diagnostic recorder sends it. Built on the sender's thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace IOPI {

class CMsgIOPStepperTiming : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgIOPStepperTiming, onMsgIOPStepperTiming)

    CMsgIOPStepperTiming() = default;
    CMsgIOPStepperTiming(std::string stepperName, std::vector<std::int32_t> steppingTimesUs)
        : m_stepperName(std::move(stepperName)), m_steppingTimesUs(std::move(steppingTimesUs))
    {
    }

    const std::string& getStepperName() const { return m_stepperName; }
    const std::vector<std::int32_t>& getSteppingTimesUs() const { return m_steppingTimesUs; }

private:
    std::string m_stepperName;
    std::vector<std::int32_t> m_steppingTimesUs;
};

} // namespace IOPI
