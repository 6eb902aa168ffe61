#pragma once
// Asks the owner of a parameter to change it to the value of a session variable, converted to
// the parameter's dictionary type; succeeds when some component took the request. Does not wait
// for the change. Thread: as every command.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/ParamCmdSupport.h"

#include <string>

namespace PARI {

class CCmdPARVariableToParameter : public AParamCmd, public CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdPARVariableToParameter";
    static void registerClass();

    CCmdPARVariableToParameter();
    ~CCmdPARVariableToParameter() override;

    const char* getName() const override { return kClassName; }
    // "ParamName", "Variable": texts.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_variable;
};

} // namespace PARI
