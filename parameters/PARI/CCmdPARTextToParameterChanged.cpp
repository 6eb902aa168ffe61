#include "parameters/PARI/CCmdPARTextToParameterChanged.h"

#include "commands/CMDI/ICmdFactory.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/ParamVariableSupport.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/NumberText.h"

#include <vector>

namespace PARI {

namespace {

// The words of the text, split at blanks; runs of blanks part like one, and blanks at either end
// make no word. An empty text is one empty word.
std::vector<std::string> wordsOf(const std::string& text)
{
    if (text.empty()) {
        return {std::string()};
    }
    std::vector<std::string> words;
    std::string::size_type start = text.find_first_not_of(' ');
    while (start != std::string::npos) {
        const std::string::size_type end = text.find(' ', start);
        words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(' ', end);
    }
    return words;
}

} // namespace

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
    const CMDI::CCmdSession::CVariableContext* variables = variablesOf(*this, false);
    if (variables == nullptr) {
        return m_text;
    }
    std::string result;
    for (const std::string& word : wordsOf(m_text)) {
        double value = 0;
        if (variables->getVariable(word, value)) {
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
    if (CParamInfo::getType(static_cast<std::int16_t>(getParamId())) != CVariant::eString) {
        notifyFailed();
        return;
    }
    send(ParameterConstPtr(ParameterPtr(new CParameter(getParamId(), VariantPtr(new CVariant(text))))));
    notifySuccessful();
}

} // namespace PARI
