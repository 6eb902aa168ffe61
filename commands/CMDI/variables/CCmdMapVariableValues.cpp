/*
 * Translates one session variable into another through a table that a mapping command has put into
 * the session. doExecute() finds the table, reads the key, maps it and stores the result, and a
 * failure at any step leaves "Variable2" unchanged.
 */
#include "commands/CMDI/variables/CCmdMapVariableValues.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CCmdValueMapping.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdMapVariableValues::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdMapVariableValues>);
}

CCmdMapVariableValues::CCmdMapVariableValues() = default;

CCmdMapVariableValues::~CCmdMapVariableValues() = default;

void CCmdMapVariableValues::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MappingName", m_mappingName);
    SERI::addSimple(context, "Variable1", m_variable1);
    SERI::addSimple(context, "Variable2", m_variable2);
}

void CCmdMapVariableValues::doExecute()
{
    // Only a successful search is remembered: after a failure the pointer stays null and the next
    // run searches again. Once set, it is used without a new search, so the mapping command must
    // outlive the runs of this one.
    if (m_mapping == nullptr) {
        if (const auto* mappings = getSession()->findContext<CCmdValueMapping::CValueMappingContext>()) {
            m_mapping = mappings->find(m_mappingName);
        }
    }
    if (m_mapping == nullptr) {
        notifyFailed("MappingName: " + m_mappingName + " is not set!");
        return;
    }
    CCmdSession::CVariableContext* variables = variablesOf(*this, true);
    double key = 0;
    if (!variables->getVariable(m_variable1, key)) {
        notifyFailed("Variable1: " + m_variable1 + " not found!");
        return;
    }
    double mapped = 0;
    if (!m_mapping->map(key, mapped)) {
        notifyFailed("Could not map value!");
        return;
    }
    // The key was copied out before, so "Variable1" and "Variable2" may name the same variable,
    // which is then replaced by its mapped value.
    variables->setVariable(m_variable2, mapped);
    notifySuccessful();
}

} // namespace CMDI
