/*
 * Runs a one-shot question and answer over messages: doExecute sends the check request, and the
 * nested receiver hands incoming results to onResult, which ends the command. The receiver is
 * switched on only while an answer is awaited; both onResult and onTerminate switch it off again.
 */
#include "machine/CCVI/CCmdCCVCheckConditionSet.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/CCVI/CCVICommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace CCVI {

class CCmdCCVCheckConditionSet::CResultReceiver : public CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver {
public:
    // Starts switched off, so that results reach the command only after doExecute has switched
    // listening on.
    explicit CResultReceiver(CCmdCCVCheckConditionSet& command) : m_command(command) { ccvicmd::listen(*this, false); }
    void onMsgCCVConditionSetResult(CMsgCCVConditionSetResult* message) override { m_command.onResult(*message); }

private:
    CCmdCCVCheckConditionSet& m_command;
};

void CCmdCCVCheckConditionSet::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdCCVCheckConditionSet>);
}

CCmdCCVCheckConditionSet::CCmdCCVCheckConditionSet() = default;

CCmdCCVCheckConditionSet::~CCmdCCVCheckConditionSet() = default;

void CCmdCCVCheckConditionSet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionSetName", m_conditionSetName);
    SERI::addOptional(context, "Query", m_query, false);
}

void CCmdCCVCheckConditionSet::doExecute()
{
    // Receiver and sender are made together and kept for later runs, so one null check covers
    // both.
    if (m_result == nullptr) {
        m_result = std::make_unique<CResultReceiver>(*this);
        m_check = std::make_unique<CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender>();
    }
    // Listening must begin before the request goes out, or a quick answer could be missed.
    ccvicmd::listen(*m_result, true);
    m_check->send(m_conditionSetName, m_query);
}

void CCmdCCVCheckConditionSet::onResult(const CMsgCCVConditionSetResult& result)
{
    // Results for other sets arrive here too; the match is by set name alone.
    if (!isRunning() || result.getConditionName() != m_conditionSetName) {
        return;
    }
    ccvicmd::listen(*m_result, false);
    if (result.isOk()) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

void CCmdCCVCheckConditionSet::onTerminate()
{
    // Null when the command is terminated without ever having run.
    if (m_result != nullptr) {
        ccvicmd::listen(*m_result, false);
    }
}

} // namespace CCVI
