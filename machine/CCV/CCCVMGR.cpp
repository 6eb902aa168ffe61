#include "machine/CCV/CCCVMGR.h"

#include "machine/CCVI/CMsgCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace CCV {

TCSI::CTraceObservable g_trace("CCV");

// Every condition set holds: each check is answered with its name and Ok true.
class CCCVMGR::CConditionAnswers : public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver,
                                   public CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetReceiver,
                                   public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender {
public:
    void onMsgCCVCheckConditionSet(CCVI::CMsgCCVCheckConditionSet* message) override
    {
        send(message->getConditionName(), true);
    }
    void onMsgCCVCheckAndAssertConditionSet(CCVI::CMsgCCVCheckAndAssertConditionSet* message) override
    {
        send(message->getConditionName(), true);
    }
};

CCCVMGR::CCCVMGR() : CBasicSubSystemMGR({"CCV", 20}, g_trace) {}

CCCVMGR::~CCCVMGR() = default;

void CCCVMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    m_answers = std::make_unique<CConditionAnswers>();
}

void CCCVMGR::doTerminate()
{
    CBasicSubSystemMGR::doTerminate();
    m_answers.reset();
}

} // namespace CCV
