#pragma once
// Keeps "NameResult" = "Name1" "Calculation" "Name2" up to date for the rest of the run: it
// calculates once when run, then recalculates inside every change of an operand variable, before
// the change returns. An operand named as the result is not watched, so x = x + y follows y only.
// A ring of permanent calculations that feed one another (a = b + 1, b = a + 1) is cut where it
// closes, with an Error trace. It stays a watcher of the variables after it has succeeded, until
// it is deleted with its script.
// Thread: as every command; the recalculations run on the thread that changes the variable,
// which is the session's.
#include "commands/CMDI/variables/CCmdCalculateVariable.h"
#include "commands/CMDI/variables/CVariableContext.h"

namespace CMDI {

class CCmdCalculateVariablePermanent : public CCmdCalculateVariable,
                                       public CCmdSession::CVariableContext::IVariableChangedCB {
public:
    static constexpr const char* kClassName = "CCmdCalculateVariablePermanent";
    static void registerClass();

    CCmdCalculateVariablePermanent();
    ~CCmdCalculateVariablePermanent() override;

    const char* getName() const override { return kClassName; }

    void variableChanged(const std::string& name, double value) override;

protected:
    void onPrepare() override;
    void doExecute() override;

private:
    bool m_watchFirst = false;
    bool m_watchSecond = false;
    // Set while a recalculation of this command runs: a change that reaches it again meanwhile
    // came round a ring of permanent calculations.
    bool m_recalculating = false;
};

} // namespace CMDI
