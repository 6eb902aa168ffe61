/*
 * Turns script text into a number, taking a session variable of that name before any literal
 * reading. Both public readers share findScriptNumber, then check the range, and write the
 * caller's value only when they return eFound.
 */
#include "commands/CMDI/core/ScriptNumbers.h"

#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "serialisation/SERI/NumberText.h"

#include <cmath>

namespace CMDI {

namespace {

// The variable of the session, else the number the text begins with.
bool findScriptNumber(const ICmd& command, const std::string& text, NumberForm form, double& value)
{
    const CCmdSession::CVariableContext* variables = variablesOf(command, false);
    if (variables != nullptr && variables->getVariable(text, value)) {
        return true;
    }
    // The form governs literals only; a variable has already been returned as a double, fraction
    // included, even for eDecimal.
    if (form == NumberForm::eDecimal) {
        std::int32_t whole = 0;
        if (!SERI::scanInt(text.c_str(), whole)) {
            return false;
        }
        value = whole;
        return true;
    }
    return SERI::scanDouble(text.c_str(), value);
}

} // namespace

ScriptNumber readScriptNumber(const ICmd& command, const std::string& text, double& value)
{
    double found = 0;
    if (!findScriptNumber(command, text, NumberForm::eFloating, found)) {
        return ScriptNumber::eUndefined;
    }
    if (!std::isfinite(found)) {
        return ScriptNumber::eOutOfRange;
    }
    value = found;
    return ScriptNumber::eFound;
}

ScriptNumber readScriptWholeNumber(const ICmd& command, const std::string& text, NumberForm form, std::int32_t& value)
{
    double found = 0;
    if (!findScriptNumber(command, text, form, found)) {
        return ScriptNumber::eUndefined;
    }
    // Truncating before the range check lets 2147483647.9 pass as 2147483647, while 2147483648.0
    // is refused. The check must precede the cast, since converting an out-of-range double to
    // int32_t is undefined.
    const double whole = std::trunc(found);
    // NaN fails both comparisons.
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) {
        return ScriptNumber::eOutOfRange;
    }
    value = static_cast<std::int32_t>(whole);
    return ScriptNumber::eFound;
}

} // namespace CMDI
