#include "io/UHD/CStepperCmdMove.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "io/IOPI/ramps/CStepperRampTraversingTimeCalculator.h"
#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "io/UHD/StepperCmdTimes.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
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
        // A target from outside may lie beyond the axis's travel, which the calculator's tables
        // span: the move then ends at the travel's end.
        return m_calculator->getTimeWithinTravel(getDistance());
    }
    if (m_strategy.isNull() || getTrigger() == nullptr) {
        return 0;
    }
    const int windowTimeUs = getTrigger()->getWindowTimeUs();
    return windowTimeUs - timeLeftUs(*m_strategy, std::abs(getDistance()), windowTimeUs);
}

int CStepperCmdMove::getDistance()
{
    // A target from outside may lie billions of steps away: the difference is taken in 64 bits and
    // held within what a move can count, symmetric so that its magnitude is an int too.
    const std::int64_t distance = std::int64_t{m_target} - *m_position;
    constexpr std::int64_t kFurthest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(distance, -kFurthest, kFurthest));
}

MMU::CRcPtr<IOPI::IStepperRampStrategy> CStepperCmdMove::getRampStrategy()
{
    return m_strategy;
}

} // namespace UHD
