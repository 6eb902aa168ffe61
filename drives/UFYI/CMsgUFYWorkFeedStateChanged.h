#pragma once
// The state of the upper feed Y, in the form of the fabric feed Y's state: step position and
// millimetres (null until known) and the linear mapping. The machine has no upper feed Y handler: the
// message arrives built by class name. The class keeps the last delivered message for readers on any
// thread.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClass.h"
#include "parameters/PARI/CNullableValue.h"

#include <cstdint>

namespace UFYI {

class CMsgUFYWorkFeedStateChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUFYWorkFeedStateChanged, onMsgUFYWorkFeedStateChanged)

    CMsgUFYWorkFeedStateChanged() = default;
    CMsgUFYWorkFeedStateChanged(const PARI::CNullableValue<std::int32_t>& workFeedSteps,
                                const PARI::CNullableValue<double>& workFeedMm, std::int32_t workFeedMinSteps,
                                std::int32_t workFeedMaxSteps, float workFeedMinMm, float workFeedMaxMm,
                                std::int32_t workFeedMappingStepOrg, float workFeedMappingMmOrg)
        : m_workFeedSteps(workFeedSteps), m_workFeedMm(workFeedMm), m_workFeedMinSteps(workFeedMinSteps),
          m_workFeedMaxSteps(workFeedMaxSteps), m_workFeedMinMm(workFeedMinMm), m_workFeedMaxMm(workFeedMaxMm),
          m_workFeedMappingStepOrg(workFeedMappingStepOrg), m_workFeedMappingMmOrg(workFeedMappingMmOrg)
    {
    }

    PARI::CNullableValue<std::int32_t> getWorkFeedSteps() const { return m_workFeedSteps; }
    PARI::CNullableValue<double> getWorkFeedMm() const { return m_workFeedMm; }
    std::int32_t getWorkFeedMinSteps() const { return m_workFeedMinSteps; }
    std::int32_t getWorkFeedMaxSteps() const { return m_workFeedMaxSteps; }
    float getWorkFeedMinMm() const { return m_workFeedMinMm; }
    float getWorkFeedMaxMm() const { return m_workFeedMaxMm; }
    std::int32_t getWorkFeedMappingStepOrg() const { return m_workFeedMappingStepOrg; }
    float getWorkFeedMappingMmOrg() const { return m_workFeedMappingMmOrg; }

    MSGI_KEEPS_LAST_MESSAGE(CMsgUFYWorkFeedStateChanged)
    // The WorkFeedMm of the last delivered message; null before the first or when it is null.
    static PARI::CNullableValue<double> getLastWorkFeedMm();

private:
    PARI::CNullableValue<std::int32_t> m_workFeedSteps;
    PARI::CNullableValue<double> m_workFeedMm;
    std::int32_t m_workFeedMinSteps = 0;
    std::int32_t m_workFeedMaxSteps = 0;
    float m_workFeedMinMm = 0;
    float m_workFeedMaxMm = 0;
    std::int32_t m_workFeedMappingStepOrg = 0;
    float m_workFeedMappingMmOrg = 0;
};

} // namespace UFYI
