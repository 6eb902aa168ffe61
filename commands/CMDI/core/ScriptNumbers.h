#pragma once
// Numbers that a script gives either as the name of a session variable or as a number text, for
// the commands that take both ("PositionMm", "PositionSteps" of the axis commands): a variable of
// that exact name wins when the command's session has one; otherwise the number the text begins
// with, read in the "C" form whatever the process's locale, the rest ignored ("12abc" is 12,
// "2.5mm" is 2.5). Thread: the command's session's.
#include <cstdint>
#include <string>

namespace CMDI {

class ICmd;

enum class ScriptNumber {
    eFound,      // the value is set
    eUndefined,  // the text is neither a variable nor a number
    eOutOfRange, // an infinity or NaN, or a whole number beyond 32 bits
};

// How a number text is read when no variable has the name.
enum class NumberForm {
    eFloating, // as "%f": "1234.9" is 1234.9
    eDecimal,  // as "%d": "1234.9" is 1234
};

// A finite number; value unchanged unless eFound.
ScriptNumber readScriptNumber(const ICmd& command, const std::string& text, double& value);
// A whole number: a variable's value or a floating text truncated toward zero (-300.7 is -300).
// value unchanged unless eFound.
ScriptNumber readScriptWholeNumber(const ICmd& command, const std::string& text, NumberForm form, std::int32_t& value);

} // namespace CMDI
