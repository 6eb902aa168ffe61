#pragma once
// Runs a command script on each trigger: a script file when the text ends in ".xml" (its first
// ".xml" is its end), otherwise the XMLENV text of a command composite. Every trigger starts a
// new executer on the UI thread that runs the script and deletes itself; a script that does not
// load is traced by the executer and not run.
// Life: counted (the widgets that bind it). Thread: the UI thread.
#include "ui/UICI/IUIAction.h"

#include <string>

namespace UICUtil {

class CUIActionExecuteCmd : public UICI::IUIAction {
public:
    // The text is copied; null is a programming error (assertion).
    explicit CUIActionExecuteCmd(const char* command);

    void execute(float argument) override;

    const std::string& getCommand() const { return m_command; }
    // Whether the text names a script file: its first ".xml" ends the text.
    static bool isScriptFile(const std::string& command);

private:
    std::string m_command;
};

} // namespace UICUtil
