#pragma once
// The state of the fabric feed Y: the step position (null until the handler first reports one), the
// millimetres of the last set-point (null likewise) and the linear mapping between millimetres and
// steps (device range, logical range and the two origins). Sent by the feed's handler after every
// finished stepper command; the class keeps the last delivered message for readers on any thread.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClass.h"
#include "parameters/PARI/CNullableValue.h"

#include <cstdint>

namespace FFYI {

class CMsgFFYWorkFeedStateChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgFFYWorkFeedStateChanged, onMsgFFYWorkFeedStateChanged)

    CMsgFFYWorkFeedStateChanged() = default;
    CMsgFFYWorkFeedStateChanged(const PARI::CNullableValue<std::int32_t>& workFeedSteps,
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

    MSGI_KEEPS_LAST_MESSAGE(CMsgFFYWorkFeedStateChanged)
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

} // namespace FFYI
