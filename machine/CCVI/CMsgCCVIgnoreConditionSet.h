#pragma once
// Ends the watch that the sending thread asked for with a check-and-assert request of the set.
// Sent by script commands and the upper-shaft control; received by the condition checks. Built on
// the sending thread, read on the receivers'.
#include "framework/THM/CThreadMGR.h"
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace CCVI {

class CMsgCCVIgnoreConditionSet : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgCCVIgnoreConditionSet, onMsgCCVIgnoreConditionSet)

    CMsgCCVIgnoreConditionSet() = default;
    explicit CMsgCCVIgnoreConditionSet(std::string conditionName) : m_conditionName(std::move(conditionName)) {}

    const std::string& getConditionName() const { return m_conditionName; }
    // The framework thread the message was built on, which the condition checks take as the
    // requester; null off the framework's threads. Only compared, never used.
    FwThread* getRequester() const { return m_requester; }

private:
    std::string m_conditionName;
    FwThread* m_requester = THM::CThreadMGR::getCallingWorkerThread();
};

} // namespace CCVI
