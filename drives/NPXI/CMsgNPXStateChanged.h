#pragma once
// The state of the needle position X: the step position after the last completed stepper command
// (null before one is known) and the linear mapping between millimetres and steps, so that one
// message converts positions. Sent by the handler; the class keeps the last delivered message and
// converts with it, for readers on any thread.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClass.h"
#include "parameters/PARI/CNullableValue.h"

#include <cstdint>

namespace NPXI {

class CMsgNPXStateChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgNPXStateChanged, onMsgNPXStateChanged)

    CMsgNPXStateChanged() = default;
    CMsgNPXStateChanged(const PARI::CNullableValue<std::int32_t>& positionSteps, std::int32_t minSteps,
                        std::int32_t maxSteps, float minMm, float maxMm, std::int32_t mappingStepOrg,
                        float mappingMmOrg)
        : m_positionSteps(positionSteps), m_minSteps(minSteps), m_maxSteps(maxSteps), m_minMm(minMm), m_maxMm(maxMm),
          m_mappingStepOrg(mappingStepOrg), m_mappingMmOrg(mappingMmOrg)
    {
    }

    PARI::CNullableValue<std::int32_t> getPositionSteps() const { return m_positionSteps; }
    std::int32_t getMinSteps() const { return m_minSteps; }
    std::int32_t getMaxSteps() const { return m_maxSteps; }
    float getMinMm() const { return m_minMm; }
    float getMaxMm() const { return m_maxMm; }
    std::int32_t getMappingStepOrg() const { return m_mappingStepOrg; }
    float getMappingMmOrg() const { return m_mappingMmOrg; }

    MSGI_KEEPS_LAST_MESSAGE(CMsgNPXStateChanged)
    // Millimetres to steps with the last message's mapping, rounded half away from zero, in single
    // precision and without clamping; null before the first message.
    static PARI::CNullableValue<std::int32_t> mmToSteps(float mm);
    // Steps to millimetres with the last message's mapping; null before the first message.
    static PARI::CNullableValue<float> stepsToMm(std::int32_t steps);

private:
    PARI::CNullableValue<std::int32_t> m_positionSteps;
    std::int32_t m_minSteps = 0;
    std::int32_t m_maxSteps = 0;
    float m_minMm = 0;
    float m_maxMm = 0;
    std::int32_t m_mappingStepOrg = 0;
    float m_mappingMmOrg = 0;
};

} // namespace NPXI
