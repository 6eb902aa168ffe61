#pragma once
// Keeps a session variable at 1 while the parameter shows "ParamValue" and at 0 otherwise: set
// from the last known value when the command runs, then on every changed notification of the
// parameter until the command is terminated, also after it has ended. Thread: the session's; the
// receiver is built there and its messages arrive there.
#include "parameters/PARI/ParamCmdSupport.h"

#include <string>

namespace PARI {

class CCmdPARCheckParameterToVariable : public AParamCmd {
public:
    static constexpr const char* kClassName = "CCmdPARCheckParameterToVariable";
    static void registerClass();

    class CParamReceiver : public CParamChangedReceiverOf<CCmdPARCheckParameterToVariable> {
    public:
        using CParamChangedReceiverOf::CParamChangedReceiverOf;
    };

    CCmdPARCheckParameterToVariable();
    ~CCmdPARCheckParameterToVariable() override;

    const char* getName() const override { return kClassName; }
    // "ParamName" text; "ParamValue" variant (null: the parameter shows no value); "Variable" text.
    void serialize(SERI::ISerContext& context) override;

    // From the receiver: writes 1 or 0 for the parameter of the notification.
    void onParameterChanged(const ParameterConstPtr& parameter);

protected:
    void doExecute() override;
    // Withdraws the receiver from the id; it stays for a later run.
    void onTerminate() override;

private:
    void writeVariable(const ParameterConstPtr& parameter);

    VariantPtr m_value;
    std::string m_variable;
    CParamSubscription<CParamReceiver> m_subscription;
};

} // namespace PARI
