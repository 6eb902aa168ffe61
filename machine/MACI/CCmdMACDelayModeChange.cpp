#include "machine/MACI/CCmdMACDelayModeChange.h"

#include "commands/CMDI/ICmdFactory.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

namespace MACI {

void CCmdMACDelayModeChange::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMACDelayModeChange>);
}

CCmdMACDelayModeChange::CCmdMACDelayModeChange() = default;

CCmdMACDelayModeChange::~CCmdMACDelayModeChange() = default;

void CCmdMACDelayModeChange::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addOptional(context, "RefuseOnFail", m_refuseOnFail, false);
    addNestedCommand(context, "NestedCommands", m_nested);
}

std::vector<CMDI::ICmd*> CCmdMACDelayModeChange::getNestedCommands() const
{
    return presentOf({m_nested.get()});
}

void CCmdMACDelayModeChange::doExecute()
{
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CModeReceiver>(this);
    }
    if (m_nested == nullptr) {
        notifyFailed("no NestedCommands");
        return;
    }
    m_nested->execute(this);
}

void CCmdMACDelayModeChange::onPrepareModeChange(std::int32_t, std::int32_t, SYMI::CConfirmationTokenPtr token)
{
    if (!isRunning()) {
        return;
    }
    if (m_timeoutMs == 0) {
        if (!token.isNull()) {
            token->reportFailure();
        }
        return;
    }
    m_token = std::move(token);
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdMACDelayModeChange::onTimeout()
{
    if (!m_token.isNull()) {
        refuseHeld();
    }
}

void CCmdMACDelayModeChange::refuseHeld()
{
    if (!m_token.isNull()) {
        m_token->reportFailure();
    }
    m_token = nullptr;
}

void CCmdMACDelayModeChange::onCmdFailed()
{
    if (m_refuseOnFail) {
        refuseHeld();
    }
    m_token = nullptr;
    notifyFailed();
}

void CCmdMACDelayModeChange::onCmdSuccessful()
{
    m_token = nullptr;
    notifySuccessful();
}

void CCmdMACDelayModeChange::onTerminate()
{
    CMDI::ICmdParent::onTerminate();
    m_token = nullptr;
}

CCmdMACDelayModeChange::CModeReceiver::CModeReceiver(CCmdMACDelayModeChange* command) : m_command(command)
{
    TCSI_ASSERT(command != nullptr);
}

void CCmdMACDelayModeChange::CModeReceiver::onMsgMACPrepareModeChange(CMsgMACPrepareModeChange* message)
{
    m_command->onPrepareModeChange(message->getRunMode(), message->getSubMode(), message->getConfirmationToken());
}

} // namespace MACI
