#include "commands/CMDI/variables/ScriptOutputSupport.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmd.h"
#include "serialisation/SERI/NumberText.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace CMDI {

namespace {

// Whether the value equals its conversion to a 32-bit integer (truncated toward zero); whole
// receives that integer then. Values outside the 32-bit range and NaN are not whole.
bool isWholeValue(double value, std::int32_t& whole)
{
    // The range check first: converting a value outside it to an integer is undefined.
    if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())) {
        return false;
    }
    if (std::trunc(value) != value) {
        return false;
    }
    whole = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

std::vector<std::string> splitVariableNames(const std::string& text)
{
    if (text.empty()) {
        return {std::string()};
    }
    std::vector<std::string> names;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', position);
        if (start == std::string::npos) {
            break;
        }
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        names.push_back(text.substr(start, end - start));
        position = end;
    }
    return names;
}

std::string formatVariableValue(double value)
{
    std::int32_t whole = 0;
    return isWholeValue(value, whole) ? SERI::formatLong(whole) : SERI::formatDouble("%.2f", value);
}

void sendScriptOutput(const ICmd& command, const std::string& line)
{
    CMsgCMDOutput::CMsgCMDOutputSender sender;
    sendScriptOutput(command, sender, line);
}

void sendScriptOutput(const ICmd& command, CMsgCMDOutput::CMsgCMDOutputSender& sender, const std::string& line)
{
    const CCmdSession* session = command.getSession();
    sender.send(session != nullptr ? session->getSessionId() : 0, line);
}

} // namespace CMDI
