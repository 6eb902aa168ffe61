#include "io/UHD/CStepperCmdNoMove.h"

#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace UHD {

CStepperCmdNoMove::CStepperCmdNoMove(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                                     MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy, const int* position)
    : IStepperCmd(trigger, executor), m_position(position), m_strategy(std::move(strategy))
{
    TCSI_ASSERT(m_position != nullptr);
}

MMU::CRcPtr<IOPI::IStepperRampStrategy> CStepperCmdNoMove::getRampStrategy()
{
    return m_strategy;
}

} // namespace UHD
