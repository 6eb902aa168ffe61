/*
 * Turns two different messages, the user's confirmation and the user's cancel, into one answer for
 * a single condition item. Each has its own receiver, and both feed onAnswer with a flag that
 * decides between success and failure. The receivers listen from doExecute until the first
 * matching answer or the termination.
 */
#include "machine/CCVI/CCmdCCVWaitOnUserConfirmation.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/CCVI/CCVICommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace CCVI {

class CCmdCCVWaitOnUserConfirmation::CConfirmReceiver
    : public CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedReceiver {
public:
    explicit CConfirmReceiver(CCmdCCVWaitOnUserConfirmation& command) : m_command(command)
    {
        // Kept off until doExecute has set the item to wait for.
        ccvicmd::listen(*this, false);
    }
    void onMsgCCVConditionItemUserConfirmed(CMsgCCVConditionItemUserConfirmed* message) override
    {
        m_command.onAnswer(message->getItem(), true);
    }

private:
    CCmdCCVWaitOnUserConfirmation& m_command;
};

class CCmdCCVWaitOnUserConfirmation::CCancelReceiver
    : public CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledReceiver {
public:
    explicit CCancelReceiver(CCmdCCVWaitOnUserConfirmation& command) : m_command(command)
    {
        ccvicmd::listen(*this, false);
    }
    void onMsgCCVConditionItemUserCancelled(CMsgCCVConditionItemUserCancelled* message) override
    {
        m_command.onAnswer(message->getItem(), false);
    }

private:
    CCmdCCVWaitOnUserConfirmation& m_command;
};

void CCmdCCVWaitOnUserConfirmation::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdCCVWaitOnUserConfirmation>);
}

CCmdCCVWaitOnUserConfirmation::CCmdCCVWaitOnUserConfirmation() = default;

CCmdCCVWaitOnUserConfirmation::~CCmdCCVWaitOnUserConfirmation() = default;

void CCmdCCVWaitOnUserConfirmation::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionItemName", m_conditionItemName);
}

void CCmdCCVWaitOnUserConfirmation::doExecute()
{
    // Looked up at each run and kept in m_item, against which onAnswer compares. An unknown name
    // ends the command before any receiver is made or switched on.
    m_item = ccvicmd::lookUpItem(*this, m_conditionItemName);
    if (m_item == UNDEFINED) {
        notifyFailed();
        return;
    }
    if (m_confirm == nullptr) {
        m_confirm = std::make_unique<CConfirmReceiver>(*this);
        m_cancel = std::make_unique<CCancelReceiver>(*this);
    }
    // Both are switched on, as either answer may come; nothing is sent, so the command relies on
    // the prompt being raised elsewhere.
    ccvicmd::listen(*m_confirm, true);
    ccvicmd::listen(*m_cancel, true);
}

void CCmdCCVWaitOnUserConfirmation::stopListening()
{
    // The two receivers are made together, so testing one is enough; both are null if no run got
    // past the name lookup.
    if (m_confirm != nullptr) {
        ccvicmd::listen(*m_confirm, false);
        ccvicmd::listen(*m_cancel, false);
    }
}

void CCmdCCVWaitOnUserConfirmation::onAnswer(EConditionItem item, bool confirmed)
{
    // An answer for another item leaves the command waiting with both receivers still on.
    if (!isRunning() || item != m_item) {
        return;
    }
    // Both are switched off before the outcome is reported, so that a confirmation followed by a
    // cancel ends the command only once.
    stopListening();
    if (confirmed) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

void CCmdCCVWaitOnUserConfirmation::onTerminate()
{
    stopListening();
}

} // namespace CCVI
