#include "io/UHD/CStepperCmdScript.h"

#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace UHD {

CStepperCmdScript::CStepperCmdScript(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor, std::string script,
                                     const int* position)
    : IStepperCmd(trigger, executor), m_position(position), m_script(std::move(script))
{
    TCSI_ASSERT(m_position != nullptr);
}

bool CStepperCmdScript::merge(IStepperCmd* newer)
{
    const auto* script = mergeCandidate<CStepperCmdScript>(newer);
    return script != nullptr && script->m_script == m_script;
}

MMU::CRcPtr<IOPI::IStepperRampStrategy> CStepperCmdScript::getRampStrategy()
{
    return MMU::CRcPtr<IOPI::IStepperRampStrategy>();
}

} // namespace UHD
