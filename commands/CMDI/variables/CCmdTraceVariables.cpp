#include "commands/CMDI/variables/CCmdTraceVariables.h"

#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/ScriptOutputSupport.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/NumberText.h"

#include <cstdint>

namespace CMDI {

void CCmdTraceVariables::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdTraceVariables>);
}

CCmdTraceVariables::CCmdTraceVariables() = default;

CCmdTraceVariables::~CCmdTraceVariables() = default;

void CCmdTraceVariables::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Level", m_level);
    SERI::addSimple(context, "FileName", m_fileName);
    SERI::addSimple(context, "Variables", m_variables);
}

void CCmdTraceVariables::doExecute()
{
    const std::int32_t level = traceLevelOfWord(m_level);
    const CCmdSession::CVariableContext* variables = variablesOf(*this, false);
    if (variables == nullptr) {
        notifyFailed("error context");
        return;
    }
    std::string line;
    for (const std::string& name : splitVariableNames(m_variables)) {
        double value = 0;
        line += variables->getVariable(name, value) ? SERI::formatDouble("%.4f", value) : name;
        line += ' ';
    }
    trace(line, level);
    sendScriptOutput(*this, line);
    notifySuccessful();
}

} // namespace CMDI
