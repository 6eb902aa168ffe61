/*
 * Puts a waiting command among the watchers of the session variables and takes it out again at the
 * time-out or at its deletion.
 */
#include "commands/CMDI/variables/AVariableCondition.h"

#include "commands/CMDI/variables/VariableCommandSupport.h"

namespace CMDI {

AVariableCondition::~AVariableCondition()
{
    leaveVariableObservers(*this, *this);
}

void AVariableCondition::waitForChange(CCmdSession::CVariableContext& variables, std::int32_t timeoutMs)
{
    if (timeoutMs == 0) {
        notifyFailed();
        return;
    }
    variables.addObserver(this);
    if (timeoutMs > 0) {
        startTimeout(timeoutMs);
    }
}

void AVariableCondition::onTimeout()
{
    // Leaves before failing, so that no later change reaches a command that has already ended.
    leaveVariableObservers(*this, *this);
    notifyFailed();
}

} // namespace CMDI
