#pragma once
// Copies the last known value of a parameter, from the layer that "ParamName" may name with a
// suffix ("::DEFAULT", "::USER", "::TEMP"; TEMP otherwise, always with fall-through), into a
// session variable. With "UpdatePermanently" the variable then follows every changed
// notification of the parameter until the command is terminated, also after it has ended.
// Thread: the session's; the receiver is built there and its messages arrive there.
#include "parameters/PARI/ParamCmdSupport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PARI {

class CCmdPARParameterToVariable : public AParamCmd {
public:
    static constexpr const char* kClassName = "CCmdPARParameterToVariable";
    static void registerClass();

    class CParamReceiver : public CParamChangedReceiverOf<CCmdPARParameterToVariable> {
    public:
        using CParamChangedReceiverOf::CParamChangedReceiverOf;
    };

    CCmdPARParameterToVariable();
    ~CCmdPARParameterToVariable() override;

    const char* getName() const override { return kClassName; }
    // "ParamName" text with an optional layer suffix; "Variable" text; "UpdatePermanently" flag.
    void serialize(SERI::ISerContext& context) override;

    // From the receiver: writes the parameter's value of the layer, when it has a number there.
    void onParameterChanged(const ParameterConstPtr& parameter);

protected:
    void doExecute() override;
    // Ends the permanent binding: the receiver goes.
    void onTerminate() override;

private:
    // Writes the value of the layer into the variable; false when the parameter holds no
    // boolean or number there.
    bool writeVariable(const ParameterConstPtr& parameter);
    void bind();

    std::string m_variable;
    bool m_updatePermanently = false;
    std::int32_t m_layer = CParameter::eTemporaryLayer;
    std::unique_ptr<CParamReceiver> m_receiver;
};

} // namespace PARI
