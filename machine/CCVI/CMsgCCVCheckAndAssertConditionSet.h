#pragma once
// A request to check a condition set and to keep watching it for the sending thread until that
// thread sends the ignore request: every change of its fulfilment is answered with a condition-set
// result. "Query" is carried unchanged. Sent by script commands, the main drive's position
// controller and the upper-shaft control; received by the condition checks. Built on the sending
// thread, read on the receivers'.
#include "framework/THM/CThreadMGR.h"
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace CCVI {

class CMsgCCVCheckAndAssertConditionSet : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgCCVCheckAndAssertConditionSet, onMsgCCVCheckAndAssertConditionSet)

    CMsgCCVCheckAndAssertConditionSet() = default;
    explicit CMsgCCVCheckAndAssertConditionSet(std::string conditionName, bool query = false)
        : m_conditionName(std::move(conditionName)), m_query(query)
    {
    }

    const std::string& getConditionName() const { return m_conditionName; }
    // The framework thread the message was built on, which the condition checks take as the
    // requester; null off the framework's threads. Only compared, never used.
    FwThread* getRequester() const { return m_requester; }
    bool isQuery() const { return m_query; }

private:
    std::string m_conditionName;
    FwThread* m_requester = THM::CThreadMGR::getCallingWorkerThread();
    bool m_query = false;
};

} // namespace CCVI
