#pragma once
// Asks the owner of a parameter to change it to the value of a session variable (passed through
// a 32-bit float, then made a value of the parameter's dictionary type) and waits until the
// parameter reports that value: at once when its last known value shows it, else until a changed
// notification does or "TimeoutMs" runs out (0: no wait; below 0: no limit). Thread: the
// session's; the receiver is built there and its messages arrive there.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/ParamCmdSupport.h"

#include <cstdint>
#include <string>

namespace PARI {

class CCmdPARVariableToParameterConfirmed : public AParamCondition,
                                            public CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdPARVariableToParameterConfirmed";
    static void registerClass();

    CCmdPARVariableToParameterConfirmed();
    ~CCmdPARVariableToParameterConfirmed() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs" whole number; "ParamName", "Variable" texts.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    bool holds(const ParameterConstPtr& parameter) override;

private:
    std::int32_t m_timeoutMs = 0;
    std::string m_variable;
    // The value the run asked for; replaced by every run.
    VariantPtr m_requested;
};

} // namespace PARI
