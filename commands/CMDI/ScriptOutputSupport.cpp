#include "commands/CMDI/ScriptOutputSupport.h"

#include "commands/CMDI/CCmdSession.h"
#include "commands/CMDI/CMsgCMDOutput.h"
#include "commands/CMDI/ICmd.h"

#include <cmath>
#include <limits>

namespace CMDI {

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

void sendScriptOutput(const ICmd& command, const std::string& line)
{
    const CCmdSession* session = command.getSession();
    CMsgCMDOutput::CMsgCMDOutputSender().send(session != nullptr ? session->getSessionId() : 0, line);
}

} // namespace CMDI
