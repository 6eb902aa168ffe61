#include "drives/MSSI/CCmdMSSGet.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/MSSI/CMSSCmdContext.h"
#include "drives/MSSI/MssiCmdSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace MSSI {

void CCmdMSSGet::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMSSGet>);
}

CCmdMSSGet::CCmdMSSGet() = default;

CCmdMSSGet::~CCmdMSSGet() = default;

void CCmdMSSGet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "State", m_state);
    SERI::addSimple(context, "Value", m_value);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

void CCmdMSSGet::doExecute()
{
    CMSSCmdContext& context = contextOf(*this);
    if (isInRange(CMSSCmdContext::getLastState(), CMSSCmdContext::getLastValue(), m_state, m_value)) {
        notifySuccessful();
        return;
    }
    if (waitForAnswer(m_timeoutMs)) {
        context.setCallback(this);
    }
}

void CCmdMSSGet::onMSSSet(std::int32_t state, std::uint32_t value, std::int32_t)
{
    if (isRunning() && isInRange(state, value, m_state, m_value)) {
        notifySuccessful();
    }
}

void CCmdMSSGet::onTimeout()
{
    notifyFailed();
}

} // namespace MSSI
