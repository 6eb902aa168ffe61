#include "commands/CSI/CResult.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/ISerContext.h"

namespace CSI {

void CCommandScriptInterpreter::CVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "VariableValue", m_value);
}

void CCommandScriptInterpreter::CResult::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Successful", m_successful);
    SERI::CComplexMap<VariableMap> variables("Variable", &m_variables, this);
    context.addCollection(variables);
}

void CCommandScriptInterpreter::CResult::setVariable(const std::string& name, double value)
{
    m_variables[name] = std::make_unique<CVariable>(value);
}

} // namespace CSI
