#include "commands/CMDI/flow/CCmdFunctionExecute.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/flow/CFunctionTable.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdFunctionExecute::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdFunctionExecute>);
}

CCmdFunctionExecute::CCmdFunctionExecute() = default;

CCmdFunctionExecute::~CCmdFunctionExecute() = default;

void CCmdFunctionExecute::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FunctionName", m_functionName);
}

std::vector<ICmd*> CCmdFunctionExecute::getNestedCommands() const
{
    return m_bodyRunning ? presentOf({m_body}) : std::vector<ICmd*>();
}

void CCmdFunctionExecute::onPrepare()
{
    bool hasTable = false;
    ICmd* found = CFunctionTable::lookUp(getSession()->getSessionId(), m_functionName, hasTable);
    if (hasTable) {
        m_body = found;
    }
}

void CCmdFunctionExecute::doExecute()
{
    if (m_body == nullptr) {
        notifyFailed("No Function!");
        return;
    }
    if (m_body->isRunning()) {
        // Started again, the body would forget the caller it already runs for (see NOTE 1).
        notifyFailed("Function is running already: " + m_functionName);
        return;
    }
    m_bodyRunning = true;
    m_body->execute(this);
}

void CCmdFunctionExecute::onTerminate()
{
    if (m_bodyRunning) {
        m_bodyRunning = false;
        m_body->terminate();
    }
}

void CCmdFunctionExecute::onCmdSuccessful()
{
    m_bodyRunning = false;
    notifySuccessful();
}

void CCmdFunctionExecute::onCmdFailed()
{
    m_bodyRunning = false;
    notifyFailed();
}

} // namespace CMDI

// NOTE 1: a command runs for one callback at a time; executing it while it runs replaces its
// callback, and the first caller would then wait for ever. A function called from its own body
// would also recurse without end. Both cases are refused: the call fails with an Error trace, and
// the failure travels up through the body like any other.
