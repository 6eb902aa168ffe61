/*
 * Sends the lock, runs the nested command and brings both of its outcomes together in
 * nestedEnded(). From there the command either unlocks and ends at once, or sends the combined
 * request and stays running until the receiver reports a refusal or a new mode. m_goingBack
 * separates that second wait from the time in which the nested command runs.
 */
#include "machine/MACI/CCmdMACLockSystemMode.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

namespace MACI {

void CCmdMACLockSystemMode::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMACLockSystemMode>);
}

CCmdMACLockSystemMode::CCmdMACLockSystemMode() = default;

CCmdMACLockSystemMode::~CCmdMACLockSystemMode() = default;

void CCmdMACLockSystemMode::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "BackToPreviousMode", m_backToPreviousMode, false);
    addNestedCommand(context, "NestedCommands", m_nested);
}

std::vector<CMDI::ICmd*> CCmdMACLockSystemMode::getNestedCommands() const
{
    return presentOf({m_nested.get()});
}

void CCmdMACLockSystemMode::doExecute()
{
    m_goingBack = false;
    if (m_nested == nullptr) {
        notifyFailed("no NestedCommands");
        return;
    }
    // The lock is sent before the nested command starts, so its steps run after the lock was
    // requested.
    m_lock.send(true);
    m_nested->execute(this);
}

void CCmdMACLockSystemMode::onCmdSuccessful()
{
    nestedEnded(true);
}

void CCmdMACLockSystemMode::onCmdFailed()
{
    nestedEnded(false);
}

// The lock goes in either case: by the unlock message, or with the request to go back.
void CCmdMACLockSystemMode::nestedEnded(bool successful)
{
    if (!m_backToPreviousMode) {
        m_lock.send(false);
        if (successful) {
            notifySuccessful();
        } else {
            notifyFailed();
        }
        return;
    }
    // On this path the nested result is not used: even after a nested failure, the answer to the
    // request decides how the command ends.
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CModeReceiver>(this);
    }
    // Set before sending, so that an answer arriving during the send is already accepted.
    m_goingBack = true;
    m_unlockAndBack.send();
}

void CCmdMACLockSystemMode::onRefused(std::int32_t runMode, std::int32_t subMode)
{
    // isRunning() alone is not enough: a receiver left from an earlier run also hears refusals
    // while the nested command of a later run is still at work.
    if (isRunning() && m_goingBack && runMode == SYMI::eLAST_RUNMODE && subMode == SYMI::eLAST_SUBMODE) {
        m_goingBack = false;
        notifyFailed("the previous mode was refused");
    }
}

void CCmdMACLockSystemMode::onModeChanged()
{
    if (isRunning() && m_goingBack) {
        // Cleared before the result is reported, so a further announcement cannot end the command
        // a second time.
        m_goingBack = false;
        notifySuccessful();
    }
}

CCmdMACLockSystemMode::CModeReceiver::CModeReceiver(CCmdMACLockSystemMode* command) : m_command(command)
{
    TCSI_ASSERT(command != nullptr);
}

void CCmdMACLockSystemMode::CModeReceiver::onMsgMACRequestedSystemModeNotSet(CMsgMACRequestedSystemModeNotSet* message)
{
    m_command->onRefused(message->getRunMode(), message->getSubMode());
}

void CCmdMACLockSystemMode::CModeReceiver::onMsgMACSystemModeChanged(CMsgMACSystemModeChanged*)
{
    m_command->onModeChanged();
}

} // namespace MACI
