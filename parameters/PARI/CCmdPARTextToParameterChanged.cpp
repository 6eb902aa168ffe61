/*
 * Turns a text with variable names in it into the new value of a string parameter. The text is
 * completed first, then the name is resolved, the parameter's type is checked and the value is
 * admitted; only after all of these is the notification sent.
 */
#include "parameters/PARI/CCmdPARTextToParameterChanged.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/ScriptOutputSupport.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/ParamVariableSupport.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/NumberText.h"

#include <vector>

namespace PARI {

void CCmdPARTextToParameterChanged::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARTextToParameterChanged>);
}

CCmdPARTextToParameterChanged::CCmdPARTextToParameterChanged() : AParamCmd(false) {}

CCmdPARTextToParameterChanged::~CCmdPARTextToParameterChanged() = default;

void CCmdPARTextToParameterChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ParamName", m_paramName);
    SERI::addSimple(context, "Text", m_text);
}

std::string CCmdPARTextToParameterChanged::substituteVariables() const
{
    // A session without variables yields null here, and the text then keeps its own spacing and
    // gains no trailing blank.
    const CMDI::CCmdSession::CVariableContext* variables = CMDI::variablesOf(*this, false);
    if (variables == nullptr) {
        return m_text;
    }
    std::string result;
    for (const std::string& word : CMDI::splitVariableNames(m_text)) {
        double value = 0;
        if (variables->getVariable(word, value)) {
            // With a variable v at 2.5, the text "Level v" becomes "Level 2.5000 ", with the blank
            // after the last word kept.
            result += SERI::formatDouble("%.4f ", value);
        } else {
            result += word + " ";
        }
    }
    return result;
}

void CCmdPARTextToParameterChanged::doExecute()
{
    const std::string text = substituteVariables();
    if (!resolveToRun()) {
        return;
    }
    // Other types are refused rather than converted, even if the text would read as a number.
    if (CParamInfo::getType(static_cast<std::int16_t>(getParamId())) != CVariant::eString) {
        notifyFailed();
        return;
    }
    const VariantPtr value(new CVariant(text));
    // The check sees the text after substitution, including its trailing blank, because that is
    // what is sent.
    if (!admitValue(value.get())) {
        return;
    }
    send(ParameterConstPtr(ParameterPtr(new CParameter(getParamId(), value))));
    notifySuccessful();
}

} // namespace PARI
