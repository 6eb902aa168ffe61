#pragma once
// Announces a parameter as changed with a value, and optionally a default and a range, taken
// from session variables and converted to the parameter's dictionary type. With a default the
// value goes to the TEMP layer (held to the range), without one to the DEFAULT layer. The
// announced parameter becomes the parameter's last known value. Thread: as every command.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/ParamCmdSupport.h"

#include <cstdint>
#include <string>

namespace PARI {

class CCmdPARVariableToParameterChanged : public AParamCmd,
                                          public CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPARVariableToParameterChanged";
    static void registerClass();

    CCmdPARVariableToParameterChanged();
    ~CCmdPARVariableToParameterChanged() override;

    const char* getName() const override { return kClassName; }
    // "ParamName", "Variable" texts; "VariableDefault" text, optional (empty: no default);
    // "VariableMin", "VariableMax" texts. Each names a variable.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_variable;
    std::string m_variableDefault;
    std::string m_variableMin;
    std::string m_variableMax;
};

} // namespace PARI
