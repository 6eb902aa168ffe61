#pragma once
// What the commands that write script output lines share: splitting a list of variable names,
// the text of a variable's value, and sending a line to the component that started the script;
// the parameter commands use them too. Thread: the command's session's.
#include "commands/CMDI/messages/CMsgCMDOutput.h"

#include <string>
#include <vector>

namespace CMDI {

class ICmd;

// The names in a list separated by runs of blanks, in order. Leading and trailing blanks give no
// name; an empty text gives one empty name; a text of blanks only gives none.
std::vector<std::string> splitVariableNames(const std::string& text);

// A variable's value as output lines and log lines show it: a value that equals its conversion
// to a 32-bit integer (truncated toward zero) as that integer ("%d"), any other with two decimals
// ("%.2f"), values outside the 32-bit range and NaN included.
std::string formatVariableValue(double value);

// Sends the line as a CMsgCMDOutput with the id of the command's session (0 without a session).
void sendScriptOutput(const ICmd& command, const std::string& line);
// The same through a sender of the caller's: a command that is an output sender itself sends
// with it, so that the channel's record of the line names the command's class.
void sendScriptOutput(const ICmd& command, CMsgCMDOutput::CMsgCMDOutputSender& sender, const std::string& line);

} // namespace CMDI
