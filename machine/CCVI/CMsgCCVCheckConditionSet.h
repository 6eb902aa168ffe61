#pragma once
// A request to check a condition set once: the answer is a condition-set result. "Query" is
// carried unchanged; the condition checks do not evaluate it. Sent by script commands, the
// buttonhole calibration and the upper-shaft control; received by the condition checks. Built on
// the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace CCVI {

class CMsgCCVCheckConditionSet : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgCCVCheckConditionSet, onMsgCCVCheckConditionSet)

    CMsgCCVCheckConditionSet() = default;
    explicit CMsgCCVCheckConditionSet(std::string conditionName, bool query = false)
        : m_conditionName(std::move(conditionName)), m_query(query)
    {
    }

    const std::string& getConditionName() const { return m_conditionName; }
    bool isQuery() const { return m_query; }

private:
    std::string m_conditionName;
    bool m_query = false;
};

} // namespace CCVI
