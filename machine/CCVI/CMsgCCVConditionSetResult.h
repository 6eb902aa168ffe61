#pragma once
// The answer about a condition set: "Ok" true when every item of the set is fulfilled. Sent by
// the condition-set check; received by the requesters (script commands, the buttonhole
// calibration, the main drive's position controller, the upper-shaft control). Built on the
// sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace CCVI {

class CMsgCCVConditionSetResult : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgCCVConditionSetResult, onMsgCCVConditionSetResult)

    CMsgCCVConditionSetResult() = default;
    CMsgCCVConditionSetResult(std::string conditionName, bool ok) : m_conditionName(std::move(conditionName)), m_ok(ok)
    {
    }

    const std::string& getConditionName() const { return m_conditionName; }
    bool isOk() const { return m_ok; }

private:
    std::string m_conditionName;
    bool m_ok = false;
};

} // namespace CCVI
