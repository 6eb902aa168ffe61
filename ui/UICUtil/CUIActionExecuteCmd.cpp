#include "ui/UICUtil/CUIActionExecuteCmd.h"

#include "commands/CMDI/core/CCmdExecuter.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

CUIActionExecuteCmd::CUIActionExecuteCmd(const char* command)
{
    TCSI_ASSERT_AT(command != nullptr, 31);
    m_command = command != nullptr ? command : "";
}

bool CUIActionExecuteCmd::isScriptFile(const std::string& command)
{
    const std::string::size_type found = command.find(".xml");
    return found != std::string::npos && found + 4 == command.size();
}

void CUIActionExecuteCmd::execute(float)
{
    auto* executer = new CMDI::CCmdExecuter(nullptr);
    const bool loaded =
        isScriptFile(m_command) ? executer->loadScriptFile(m_command) : executer->loadScriptString(m_command);
    if (loaded) {
        executer->execute(nullptr, true);
    } else {
        executer->terminate();
    }
}

} // namespace UICUtil
