#pragma once
// The user cancelled a prompt of an asserted condition set. Sent by the condition-set check once
// per cancellation round; received by the script command that checks and asserts the set. Built on
// the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace CCVI {

class CMsgCCVConditionSetUserCancelled : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgCCVConditionSetUserCancelled, onMsgCCVConditionSetUserCancelled)

    CMsgCCVConditionSetUserCancelled() = default;
    explicit CMsgCCVConditionSetUserCancelled(std::string conditionName) : m_conditionName(std::move(conditionName)) {}

    const std::string& getConditionName() const { return m_conditionName; }

private:
    std::string m_conditionName;
};

} // namespace CCVI
