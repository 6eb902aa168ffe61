#include "drives/UMSI/CCmdUMSCheckResult.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/UMSI/CUMSCmdContext.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSCheckResult::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSCheckResult>);
}

CCmdUMSCheckResult::CCmdUMSCheckResult() : CCmdAwaitState(0, OtherState::fail) {}

CCmdUMSCheckResult::~CCmdUMSCheckResult() = default;

void CCmdUMSCheckResult::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Result", m_result);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

void CCmdUMSCheckResult::onMoveResult(std::int32_t state, std::int32_t)
{
    onStateArrived(state == m_result);
}

void CCmdUMSCheckResult::startListening()
{
    getSession()->getContext<CUMSCmdContext>().setCallback(this);
}

void CCmdUMSCheckResult::stopListening()
{
    detachFromContext();
}

bool CCmdUMSCheckResult::holdsNow() const
{
    return getSession()->getContext<CUMSCmdContext>().getState() == m_result;
}

} // namespace UMSI
