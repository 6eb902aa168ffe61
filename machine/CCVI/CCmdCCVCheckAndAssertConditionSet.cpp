/*
 * Runs a script command that waits for a condition set to reach an expected result. doExecute()
 * puts two receivers on their channels and sends the assert; after that a matching result, a
 * cancel or the time-out ends the run through finish(). The receivers only pass their messages on
 * to the command, which compares the set's name, because the channels also carry messages about
 * other sets.
 */
#include "machine/CCVI/CCmdCCVCheckAndAssertConditionSet.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/CCVI/CCVICommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace CCVI {

class CCmdCCVCheckAndAssertConditionSet::CResultReceiver
    : public CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver {
public:
    explicit CResultReceiver(CCmdCCVCheckAndAssertConditionSet& command) : m_command(command)
    {
        // Starts off the channel; doExecute() puts it on for each run.
        ccvicmd::listen(*this, false);
    }
    void onMsgCCVConditionSetResult(CMsgCCVConditionSetResult* message) override { m_command.onResult(*message); }

private:
    CCmdCCVCheckAndAssertConditionSet& m_command;
};

class CCmdCCVCheckAndAssertConditionSet::CCancelReceiver
    : public CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledReceiver {
public:
    explicit CCancelReceiver(CCmdCCVCheckAndAssertConditionSet& command) : m_command(command)
    {
        ccvicmd::listen(*this, false);
    }
    void onMsgCCVConditionSetUserCancelled(CMsgCCVConditionSetUserCancelled* message) override
    {
        m_command.onCancelled(*message);
    }

private:
    CCmdCCVCheckAndAssertConditionSet& m_command;
};

void CCmdCCVCheckAndAssertConditionSet::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdCCVCheckAndAssertConditionSet>);
}

CCmdCCVCheckAndAssertConditionSet::CCmdCCVCheckAndAssertConditionSet() = default;

CCmdCCVCheckAndAssertConditionSet::~CCmdCCVCheckAndAssertConditionSet() = default;

void CCmdCCVCheckAndAssertConditionSet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionSetName", m_conditionSetName);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "Result", m_result);
    SERI::addOptional(context, "Query", m_query, false);
}

void CCmdCCVCheckAndAssertConditionSet::doExecute()
{
    // Made once and kept for later runs. The four objects are made together, so testing the first
    // one is enough.
    if (m_results == nullptr) {
        m_results = std::make_unique<CResultReceiver>(*this);
        m_cancels = std::make_unique<CCancelReceiver>(*this);
        m_assert = std::make_unique<CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender>();
        m_ignore = std::make_unique<CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender>();
    }
    // Both receivers must be listening before the assert is sent, or a quick answer could be
    // missed.
    ccvicmd::listen(*m_results, true);
    ccvicmd::listen(*m_cancels, true);
    m_assert->send(m_conditionSetName, m_query);
    if (m_timeoutMs == 0) {
        // Fails even when the set is fulfilled: a zero time leaves no time to wait for the answer.
        finish(false);
    } else if (m_timeoutMs > 0) {
        // A negative time starts no time-out, so only a result or a cancel finishes the wait.
        startTimeout(m_timeoutMs);
    }
}

void CCmdCCVCheckAndAssertConditionSet::stopListening()
{
    // The receivers do not exist before the first run, and termination may come that early.
    if (m_results != nullptr) {
        ccvicmd::listen(*m_results, false);
        ccvicmd::listen(*m_cancels, false);
    }
}

void CCmdCCVCheckAndAssertConditionSet::finish(bool successful)
{
    stopListening();
    if (successful) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
    m_ignore->send(m_conditionSetName);
}

void CCmdCCVCheckAndAssertConditionSet::onResult(const CMsgCCVConditionSetResult& result)
{
    // A result that differs from the expected one does not fail the command; it goes on waiting.
    // With "Result" false, an "ok" is passed over and the next violation succeeds.
    if (isRunning() && result.getConditionName() == m_conditionSetName && result.isOk() == m_result) {
        finish(true);
    }
}

void CCmdCCVCheckAndAssertConditionSet::onCancelled(const CMsgCCVConditionSetUserCancelled& cancelled)
{
    if (isRunning() && cancelled.getConditionName() == m_conditionSetName) {
        finish(false);
    }
}

void CCmdCCVCheckAndAssertConditionSet::onTimeout()
{
    if (isRunning()) {
        finish(false);
    }
}

void CCmdCCVCheckAndAssertConditionSet::onTerminate()
{
    stopListening();
}

} // namespace CCVI
