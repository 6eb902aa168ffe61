/*
 * Implements two commands that share their waiting and their answers and differ only in the
 * message sent by sendRequest(). A run makes the receiver, sends the request and returns; the
 * command stays running until CModeReceiver passes on an answer. The receiver is kept after the
 * run ends, so both answer paths test isRunning() before they report a result.
 */
#include "machine/MACI/CCmdMACChangeToPreviousSystemMode.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/SYMI/RunModes.h"
#include "machine/MACI/CMsgMACChangeToPreviousSystemMode.h"
#include "machine/MACI/CMsgMACUnlockAndChangeToPreviousSystemMode.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MACI {

void CCmdMACChangeToPreviousSystemMode::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdMACChangeToPreviousSystemMode>);
}

void CCmdMACUnlockAndChangeToPreviousSystemMode::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdMACUnlockAndChangeToPreviousSystemMode>);
}

CCmdMACChangeToPreviousSystemMode::CCmdMACChangeToPreviousSystemMode() = default;

CCmdMACChangeToPreviousSystemMode::~CCmdMACChangeToPreviousSystemMode() = default;

void CCmdMACChangeToPreviousSystemMode::serialize(SERI::ISerContext&) {}

void CCmdMACChangeToPreviousSystemMode::doExecute()
{
    // The receiver must be listening before the request goes out, or a prompt answer could be
    // missed. A repeated run reuses the one it has.
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CModeReceiver>(this);
    }
    sendRequest();
}

void CCmdMACChangeToPreviousSystemMode::sendRequest()
{
    CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeSender().send();
}

void CCmdMACUnlockAndChangeToPreviousSystemMode::sendRequest()
{
    CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeSender().send();
}

void CCmdMACChangeToPreviousSystemMode::onRefused(std::int32_t runMode, std::int32_t subMode)
{
    // Both parts must be the placeholders for the previous mode: (8, 156) fails the command, while
    // the refusal of a concrete mode, such as (8, 3), belongs to another request and leaves it
    // waiting.
    if (isRunning() && runMode == SYMI::eLAST_RUNMODE && subMode == SYMI::eLAST_SUBMODE) {
        notifyFailed("the previous mode was refused");
    }
}

CCmdMACChangeToPreviousSystemMode::CModeReceiver::CModeReceiver(CCmdMACChangeToPreviousSystemMode* command)
    : m_command(command)
{
    TCSI_ASSERT(command != nullptr);
}

void CCmdMACChangeToPreviousSystemMode::CModeReceiver::onMsgMACRequestedSystemModeNotSet(
    CMsgMACRequestedSystemModeNotSet* message)
{
    m_command->onRefused(message->getRunMode(), message->getSubMode());
}

void CCmdMACChangeToPreviousSystemMode::CModeReceiver::onMsgMACSystemModeChanged(CMsgMACSystemModeChanged*)
{
    // The request names no target mode, so there is nothing to compare the announced one with.
    if (m_command->isRunning()) {
        m_command->notifySuccessful();
    }
}

} // namespace MACI
