#include "drives/MSSI/CCmdMSSWait.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/MSSI/CMSSCmdContext.h"
#include "drives/MSSI/MssiCmdSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace MSSI {

void CCmdMSSWait::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMSSWait>);
}

CCmdMSSWait::CCmdMSSWait() = default;

CCmdMSSWait::~CCmdMSSWait() = default;

void CCmdMSSWait::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "State", m_state);
    SERI::addSimple(context, "Value", m_value);
    SERI::addSimple(context, "InRange", m_inRange);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

bool CCmdMSSWait::holds(std::int32_t state, std::uint32_t value) const
{
    return isInRange(state, value, m_state, m_value) == m_inRange;
}

void CCmdMSSWait::doExecute()
{
    CMSSCmdContext& context = contextOf(*this);
    if (!holds(CMSSCmdContext::getLastState(), CMSSCmdContext::getLastValue())) {
        notifyFailed();
        return;
    }
    if (m_timeoutMs == 0) {
        return;
    }
    context.setCallback(this);
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdMSSWait::onMSSSet(std::int32_t state, std::uint32_t value, std::int32_t)
{
    if (isRunning() && !holds(state, value)) {
        notifyFailed();
    }
}

void CCmdMSSWait::onTimeout()
{
    notifySuccessful();
}

} // namespace MSSI
