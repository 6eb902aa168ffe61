#pragma once
// The state of the fabric feed X: the step position (null until known) and the linear mapping
// between millimetres and steps. The machine has no fabric feed X handler: the message arrives built
// by class name. The class keeps the last delivered message and converts with its mapping, for
// readers on any thread.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClass.h"
#include "parameters/PARI/CNullableValue.h"

#include <cstdint>

namespace FFXI {

class CMsgFFXWorkFeedStateChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgFFXWorkFeedStateChanged, onMsgFFXWorkFeedStateChanged)

    CMsgFFXWorkFeedStateChanged() = default;
    CMsgFFXWorkFeedStateChanged(const PARI::CNullableValue<std::int32_t>& workFeedSteps, std::int32_t workFeedMinSteps,
                                std::int32_t workFeedMaxSteps, float workFeedMinMm, float workFeedMaxMm,
                                std::int32_t workFeedMappingStepOrg, float workFeedMappingMmOrg)
        : m_workFeedSteps(workFeedSteps), m_workFeedMinSteps(workFeedMinSteps), m_workFeedMaxSteps(workFeedMaxSteps),
          m_workFeedMinMm(workFeedMinMm), m_workFeedMaxMm(workFeedMaxMm),
          m_workFeedMappingStepOrg(workFeedMappingStepOrg), m_workFeedMappingMmOrg(workFeedMappingMmOrg)
    {
    }

    PARI::CNullableValue<std::int32_t> getWorkFeedSteps() const { return m_workFeedSteps; }
    std::int32_t getWorkFeedMinSteps() const { return m_workFeedMinSteps; }
    std::int32_t getWorkFeedMaxSteps() const { return m_workFeedMaxSteps; }
    float getWorkFeedMinMm() const { return m_workFeedMinMm; }
    float getWorkFeedMaxMm() const { return m_workFeedMaxMm; }
    std::int32_t getWorkFeedMappingStepOrg() const { return m_workFeedMappingStepOrg; }
    float getWorkFeedMappingMmOrg() const { return m_workFeedMappingMmOrg; }

    MSGI_KEEPS_LAST_MESSAGE(CMsgFFXWorkFeedStateChanged)
    // Millimetres to steps with the last message's mapping, rounded half away from zero, in single
    // precision and without clamping; null before the first message.
    static PARI::CNullableValue<std::int32_t> mmToSteps(float mm);
    // Steps to millimetres with the last message's mapping; null before the first message.
    static PARI::CNullableValue<float> stepsToMm(std::int32_t steps);

private:
    PARI::CNullableValue<std::int32_t> m_workFeedSteps;
    std::int32_t m_workFeedMinSteps = 0;
    std::int32_t m_workFeedMaxSteps = 0;
    float m_workFeedMinMm = 0;
    float m_workFeedMaxMm = 0;
    std::int32_t m_workFeedMappingStepOrg = 0;
    float m_workFeedMappingMmOrg = 0;
};

} // namespace FFXI
