#include "io/VFM/CCmdVFMCheckFunction.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "io/VFM/CKeyCodeHandler.h"
#include "serialisation/SERI/AddSimple.h"

namespace VFM {

void CCmdVFMCheckFunction::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdVFMCheckFunction>);
}

CCmdVFMCheckFunction::CCmdVFMCheckFunction() = default;

CCmdVFMCheckFunction::~CCmdVFMCheckFunction() = default;

void CCmdVFMCheckFunction::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "FunctionId", m_functionId);
}

void CCmdVFMCheckFunction::doExecute()
{
    // Made here and not at initialisation, which runs on the caller's thread: the handler's key
    // receiver binds to the thread that makes it, and that must be the session's.
    if (m_handler == nullptr) {
        m_handler = std::make_unique<CKeyCodeHandler>(getSession()->getThread());
        if (!m_handler->startBehavior()) {
            m_handler.reset();
        }
    }
    if (m_handler == nullptr) {
        notifyFailed();
        return;
    }
    // A run that was terminated left the command registered (see NOTE 1): once is enough.
    m_handler->unregisterVirtualFunctionCB(this);
    m_handler->registerVirtualFunctionCB(m_functionId, this);
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdVFMCheckFunction::onVirtualFunction()
{
    if (!isRunning()) {
        return;
    }
    stopWaiting();
    notifySuccessful();
}

void CCmdVFMCheckFunction::onTimeout()
{
    stopWaiting();
    notifyFailed();
}

void CCmdVFMCheckFunction::stopWaiting()
{
    if (m_handler != nullptr) {
        m_handler->unregisterVirtualFunctionCB(this);
    }
}

} // namespace VFM

// NOTE 1: terminate runs on the caller's thread, where the handler must not be touched; the command
// stays registered until its next run or its end, and a function that fires meanwhile finds it not
// running and is ignored.
