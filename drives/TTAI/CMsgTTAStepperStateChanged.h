#pragma once
// The state of the thread-tension stepper: the step position (null only in the first message, sent
// once the handler's configuration is read), the step range and the tension state (-1 the tension
// follows the parameter, 0 no tension, 10 regulator position). Sent by the handler; the class keeps
// the last delivered message for readers on any thread.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClass.h"
#include "parameters/PARI/CNullableValue.h"

#include <cstdint>

namespace TTAI {

class CMsgTTAStepperStateChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgTTAStepperStateChanged, onMsgTTAStepperStateChanged)

    CMsgTTAStepperStateChanged() = default;
    CMsgTTAStepperStateChanged(const PARI::CNullableValue<std::int32_t>& positionSteps, std::int32_t minSteps,
                               std::int32_t maxSteps, std::int32_t tensionState)
        : m_positionSteps(positionSteps), m_minSteps(minSteps), m_maxSteps(maxSteps), m_tensionState(tensionState)
    {
    }

    PARI::CNullableValue<std::int32_t> getPositionSteps() const { return m_positionSteps; }
    std::int32_t getMinSteps() const { return m_minSteps; }
    std::int32_t getMaxSteps() const { return m_maxSteps; }
    std::int32_t getTensionState() const { return m_tensionState; }

    MSGI_KEEPS_LAST_MESSAGE(CMsgTTAStepperStateChanged)

private:
    PARI::CNullableValue<std::int32_t> m_positionSteps;
    std::int32_t m_minSteps = 0;
    std::int32_t m_maxSteps = 0;
    std::int32_t m_tensionState = 0;
};

} // namespace TTAI
