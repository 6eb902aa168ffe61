#pragma once
// Writes one variable's value between two texts as a script output line, "Text value TextAfter":
// a whole value as an integer, any other with two decimals. Traced at the level named by "Level"
// and sent as a CMsgCMDOutput; fails when the session has no such variable.
// Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace CMDI {

class CCmdTraceVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdTraceVariable";
    static void registerClass();

    CCmdTraceVariable();
    ~CCmdTraceVariable() override;

    const char* getName() const override { return kClassName; }
    // "Level": text; "Text": text; "Variable": text; "TextAfter": text.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_level;
    std::string m_text;
    std::string m_variable;
    std::string m_textAfter;
};

} // namespace CMDI
