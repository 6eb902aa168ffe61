#pragma once
// What the commands that write script output lines share: splitting a list of variable names,
// telling whole values from the others, and sending a line to the component that started the
// script; the parameter commands use them too. Thread: the command's session's.
#include <cstdint>
#include <string>
#include <vector>

namespace CMDI {

class ICmd;

// The names in a list separated by runs of blanks, in order. Leading and trailing blanks give no
// name; an empty text gives one empty name; a text of blanks only gives none.
std::vector<std::string> splitVariableNames(const std::string& text);

// Whether the value equals its conversion to a 32-bit integer (truncated toward zero); whole
// receives that integer then. Values outside the 32-bit range and NaN are not whole.
bool isWholeValue(double value, std::int32_t& whole);

// Sends the line as a CMsgCMDOutput with the id of the command's session (0 without a session).
void sendScriptOutput(const ICmd& command, const std::string& line);

} // namespace CMDI
