#include "commands/CMDI/flow/CCmdFunctionDefine.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/flow/CFunctionTable.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdFunctionDefine::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdFunctionDefine>);
}

CCmdFunctionDefine::CCmdFunctionDefine() = default;

CCmdFunctionDefine::~CCmdFunctionDefine()
{
    // A definition deleted without its terminate leaves no entry behind that points at it.
    unregister();
}

void CCmdFunctionDefine::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FunctionName", m_functionName);
    addNestedCommand(context, "Commands", m_commands);
}

void CCmdFunctionDefine::onInit()
{
    if (m_defined && m_registeredSession != getSession()->getSessionId()) {
        unregister();
    }
    m_registeredSession = getSession()->getSessionId();
    m_defined = CFunctionTable::define(m_registeredSession, m_functionName, this);
    ICmdParent::onInit();
}

void CCmdFunctionDefine::doExecute()
{
    if (m_defined) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

void CCmdFunctionDefine::onTerminate()
{
    ICmdParent::onTerminate();
    unregister();
}

void CCmdFunctionDefine::unregister()
{
    if (m_registeredSession != 0) {
        // Only the entry of this definition goes: a second definition of the name, which failed,
        // leaves the first one's in place.
        CFunctionTable::undefine(m_registeredSession, m_functionName, this);
    }
    m_defined = false;
    m_registeredSession = 0;
}

} // namespace CMDI
