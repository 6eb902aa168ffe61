#include "drives/UMSI/CCmdUMSCheckResult.h"

#include "commands/CMDI/CCmdSession.h"
#include "commands/CMDI/ICmdFactory.h"
#include "drives/UMSI/CUMSCmdContext.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSCheckResult::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSCheckResult>);
}

CCmdUMSCheckResult::CCmdUMSCheckResult() = default;

CCmdUMSCheckResult::~CCmdUMSCheckResult() = default;

void CCmdUMSCheckResult::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Result", m_result);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

void CCmdUMSCheckResult::doExecute()
{
    CUMSCmdContext& context = getSession()->getContext<CUMSCmdContext>();
    if (context.getState() == m_result) {
        notifySuccessful();
        return;
    }
    if (waitForAnswer(m_timeoutMs)) {
        context.setCallback(this);
    }
}

void CCmdUMSCheckResult::onMoveResult(std::int32_t state, std::int32_t)
{
    if (!isRunning()) {
        return;
    }
    if (state == m_result) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

void CCmdUMSCheckResult::onTimeout()
{
    notifyFailed();
}

} // namespace UMSI
