#include "drives/UMSI/CCmdUMSContextWindowReached.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/UMSI/CUMSCmdWindowContext.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSContextWindowReached::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSContextWindowReached>);
}

CCmdUMSContextWindowReached::CCmdUMSContextWindowReached() = default;

CCmdUMSContextWindowReached::~CCmdUMSContextWindowReached() = default;

void CCmdUMSContextWindowReached::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "InWindow", m_inWindow);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

void CCmdUMSContextWindowReached::doExecute()
{
    getSession()->getContext<CUMSCmdWindowContext>().setCallback(this);
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdUMSContextWindowReached::onWindowState(bool inWindow)
{
    if (isRunning() && inWindow == m_inWindow) {
        notifySuccessful();
    }
}

void CCmdUMSContextWindowReached::onTimeout()
{
    notifyFailed();
}

} // namespace UMSI
