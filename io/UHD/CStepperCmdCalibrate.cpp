#include "io/UHD/CStepperCmdCalibrate.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "io/UHD/StepperCmdTimes.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdlib>
#include <utility>

namespace UHD {

MMU_DEFINE_POOLED_CLASS(CStepperCmdCalibrate, 32)

CStepperCmdCalibrate::CStepperCmdCalibrate(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                                           MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy,
                                           int positionAfterCalibration, int calibrationSteps, int* position)
    : IStepperCmd(trigger, executor), m_calibrationSteps(calibrationSteps), m_position(position),
      m_positionAfterCalibration(positionAfterCalibration), m_strategy(std::move(strategy))
{
    TCSI_ASSERT(executor != nullptr);
    TCSI_ASSERT(m_position != nullptr);
}

bool CStepperCmdCalibrate::merge(IStepperCmd* newer)
{
    const auto* calibration = mergeCandidate<CStepperCmdCalibrate>(newer);
    if (calibration == nullptr) {
        return false;
    }
    m_strategy = calibration->m_strategy;
    m_positionAfterCalibration = calibration->m_positionAfterCalibration;
    m_calibrationSteps = calibration->m_calibrationSteps;
    return true;
}

int CStepperCmdCalibrate::getMoveTimeUs()
{
    if (m_strategy.isNull()) {
        return 0;
    }
    return static_cast<int>(kSettleMs) * 1000 - timeLeftUs(*m_strategy, std::abs(m_calibrationSteps), 0);
}

MMU::CRcPtr<IOPI::IStepperRampStrategy> CStepperCmdCalibrate::getRampStrategy()
{
    return m_strategy;
}

void CStepperCmdCalibrate::onExecuted()
{
    startTimeout(kSettleMs);
}

void CStepperCmdCalibrate::onTimeout(MSGI::CMsgTimer*)
{
    *m_position = m_positionAfterCalibration;
    IStepperCmd::onExecuted();
}

} // namespace UHD
