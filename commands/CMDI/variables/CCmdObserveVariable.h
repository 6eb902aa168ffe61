#pragma once
// Publishes the session variable "Variable" to the PC monitor as an observed value named after
// it (owned by the "CMDI" trace), from the preparation of the run until its termination: when
// run it sets the value and then follows every change of the variable. The observed value exists
// (at 0) from the preparation on, also when the variable does not exist and the command fails.
// Thread: as every command; the monitor reads the value from its own thread.
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmd.h"

#include <memory>
#include <string>

namespace TCSI {
class CObservableFloat;
}

namespace CMDI {

class CCmdObserveVariable : public ICmd, public CCmdSession::CVariableContext::IVariableChangedCB {
public:
    static constexpr const char* kClassName = "CCmdObserveVariable";
    static void registerClass();

    CCmdObserveVariable();
    ~CCmdObserveVariable() override;

    const char* getName() const override { return kClassName; }
    // "Variable": text.
    void serialize(SERI::ISerContext& context) override;

    void variableChanged(const std::string& name, double value) override;

    // The observed value while it exists (from onPrepare to onTerminate), else null.
    const TCSI::CObservableFloat* getObservable() const { return m_observable.get(); }

protected:
    void onPrepare() override;
    void doExecute() override;
    void onTerminate() override;

private:
    std::string m_variable;
    std::unique_ptr<TCSI::CObservableFloat> m_observable;
};

} // namespace CMDI
