#pragma once
// The base of the commands that wait until a condition on session variables holds (a comparison,
// an exact value): they test when run and, when the condition does not hold, either fail at once
// ("TimeoutMs" 0) or watch the variables, with a time-out above 0 and without limit below 0.
// They leave the watchers at the time-out and when they are deleted.
// Thread: as every command; changes and the time-out arrive on the session's thread.
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>

namespace CMDI {

class AVariableCondition : public ICmd, public CCmdSession::CVariableContext::IVariableChangedCB {
public:
    ~AVariableCondition() override;

protected:
    AVariableCondition() = default;

    // The condition did not hold when run: fails at a time-out of 0, else watches the variables
    // and, above 0, starts the time-out.
    void waitForChange(CCmdSession::CVariableContext& variables, std::int32_t timeoutMs);
    // Leaves the watchers and fails.
    void onTimeout() override;
};

} // namespace CMDI
