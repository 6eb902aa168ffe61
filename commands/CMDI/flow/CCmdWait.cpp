#include "commands/CMDI/flow/CCmdWait.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdWait::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdWait>);
}

CCmdWait::CCmdWait() = default;

CCmdWait::~CCmdWait() = default;

void CCmdWait::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

void CCmdWait::doExecute()
{
    // The value may come from a variable, so it is checked here, not when the script is read:
    // startTimeout traces a time below 1 as an Error and fails the command.
    startTimeout(m_timeoutMs);
}

void CCmdWait::onTimeout()
{
    notifySuccessful();
}

} // namespace CMDI
