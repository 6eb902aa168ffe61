#include "io/UHD/CStepperCmdMove.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "io/IOPI/CStepperRampTraversingTimeCalculator.h"
#include "io/IOPI/IStepperRampStrategy.h"
#include "io/UHD/StepperCmdTimes.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdlib>
#include <utility>

namespace UHD {

MMU_DEFINE_POOLED_CLASS(CStepperCmdMove, 32)

CStepperCmdMove::CStepperCmdMove(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                                 MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy, int target, const int* position,
                                 IOPI::CStepperRampTraversingTimeCalculator* calculator)
    : IStepperCmd(trigger, executor), m_position(position), m_strategy(std::move(strategy)), m_target(target),
      m_calculator(calculator)
{
    TCSI_ASSERT(m_position != nullptr);
}

bool CStepperCmdMove::merge(IStepperCmd* newer)
{
    const auto* move = mergeCandidate<CStepperCmdMove>(newer);
    if (move == nullptr) {
        return false;
    }
    m_strategy = move->m_strategy;
    m_target = move->m_target;
    return true;
}

int CStepperCmdMove::getMoveTimeUs()
{
    if (m_calculator != nullptr) {
        return m_calculator->getTime(std::abs(getDistance()));
    }
    if (m_strategy.isNull() || getTrigger() == nullptr) {
        return 0;
    }
    const int windowTimeUs = getTrigger()->getWindowTimeUs();
    return windowTimeUs - timeLeftUs(*m_strategy, std::abs(getDistance()), windowTimeUs);
}

int CStepperCmdMove::getDistance()
{
    return m_target - *m_position;
}

MMU::CRcPtr<IOPI::IStepperRampStrategy> CStepperCmdMove::getRampStrategy()
{
    return m_strategy;
}

} // namespace UHD
