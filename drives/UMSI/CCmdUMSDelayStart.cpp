#include "drives/UMSI/CCmdUMSDelayStart.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSDelayStart::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSDelayStart>);
}

CCmdUMSDelayStart::CCmdUMSDelayStart() = default;

CCmdUMSDelayStart::~CCmdUMSDelayStart() = default;

void CCmdUMSDelayStart::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    addNestedCommand(context, "Commands", m_commands);
}

std::vector<CMDI::ICmd*> CCmdUMSDelayStart::getNestedCommands() const
{
    return presentOf({m_commands.get()});
}

void CCmdUMSDelayStart::doExecute()
{
    if (m_commands == nullptr) {
        notifySuccessful();
        return;
    }
    m_commands->execute(this);
    joinStartPermission();
}

// The start stays held: the command's entry waits for the commands' answer.
void CCmdUMSDelayStart::onStartRequest()
{
    if (!isRunning()) {
        return;
    }
    if (m_timeoutMs == 0) {
        notifyFailed("a start was requested while the commands run");
        return;
    }
    joinStartPermission();
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdUMSDelayStart::onCmdSuccessful()
{
    answerAndLeave(true);
    notifySuccessful();
}

void CCmdUMSDelayStart::onCmdFailed()
{
    answerAndLeave(false);
    notifyFailed();
}

void CCmdUMSDelayStart::onTimeout()
{
    answerAndLeave(false);
    notifyFailed("the start was held too long");
}

} // namespace UMSI
