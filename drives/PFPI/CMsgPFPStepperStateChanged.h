#pragma once
// The state of the presser-foot stepper: PositionSteps while it stands (null while a move is under
// way or the position is unknown), NextPositionSteps, the target of a move under way (null while it
// stands), and the device range. Sent by the pressure control; the class keeps the last delivered
// message for readers on any thread.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClass.h"
#include "parameters/PARI/CNullableValue.h"

#include <cstdint>

namespace PFPI {

class CMsgPFPStepperStateChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPFPStepperStateChanged, onMsgPFPStepperStateChanged)

    CMsgPFPStepperStateChanged() = default;
    CMsgPFPStepperStateChanged(const PARI::CNullableValue<std::int32_t>& positionSteps,
                               const PARI::CNullableValue<std::int32_t>& nextPositionSteps, std::int32_t minSteps,
                               std::int32_t maxSteps)
        : m_positionSteps(positionSteps), m_nextPositionSteps(nextPositionSteps), m_minSteps(minSteps),
          m_maxSteps(maxSteps)
    {
    }

    PARI::CNullableValue<std::int32_t> getPositionSteps() const { return m_positionSteps; }
    PARI::CNullableValue<std::int32_t> getNextPositionSteps() const { return m_nextPositionSteps; }
    std::int32_t getMinSteps() const { return m_minSteps; }
    std::int32_t getMaxSteps() const { return m_maxSteps; }

    MSGI_KEEPS_LAST_MESSAGE(CMsgPFPStepperStateChanged)

private:
    PARI::CNullableValue<std::int32_t> m_positionSteps;
    PARI::CNullableValue<std::int32_t> m_nextPositionSteps;
    std::int32_t m_minSteps = 0;
    std::int32_t m_maxSteps = 0;
};

} // namespace PFPI
