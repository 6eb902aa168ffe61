/*
 * Puts a variable's current value between two fixed texts and gives the same line to the trace and
 * to the script's output. The line is built once, so both show the same value, and a missing
 * variable fails the command before anything is put out.
 */
#include "commands/CMDI/variables/CCmdTraceVariable.h"

#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/ScriptOutputSupport.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>

namespace CMDI {

void CCmdTraceVariable::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdTraceVariable>);
}

CCmdTraceVariable::CCmdTraceVariable() = default;

CCmdTraceVariable::~CCmdTraceVariable() = default;

void CCmdTraceVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Level", m_level);
    SERI::addSimple(context, "Text", m_text);
    SERI::addSimple(context, "Variable", m_variable);
    SERI::addSimple(context, "TextAfter", m_textAfter);
}

void CCmdTraceVariable::doExecute()
{
    const std::int32_t level = traceLevelOfWord(m_level);
    const CCmdSession::CVariableContext* variables = variablesOf(*this, false);
    double value = 0;
    if (variables == nullptr || !variables->getVariable(m_variable, value)) {
        notifyFailed("Context contains no variable: " + m_variable);
        return;
    }
    // The blanks are added even around empty texts: "T =", 2.5 and "C" give "T = 2.50 C", while an
    // empty "TextAfter" leaves a blank at the end.
    const std::string line = m_text + " " + formatVariableValue(value) + " " + m_textAfter;
    trace(line, level);
    sendScriptOutput(*this, line);
    notifySuccessful();
}

} // namespace CMDI
