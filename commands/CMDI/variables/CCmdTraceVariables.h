#pragma once
// Writes the values of a list of variables as one script output line: each value with four
// decimals and a blank; a name that is no variable stands in the line itself, followed by a
// blank. Traced at the level named by "Level" and sent as a CMsgCMDOutput; fails only when the
// session has no variables at all. Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace CMDI {

class CCmdTraceVariables : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdTraceVariables";
    static void registerClass();

    CCmdTraceVariables();
    ~CCmdTraceVariables() override;

    const char* getName() const override { return kClassName; }
    // "Level": text; "FileName": text (read and written, not used); "Variables": names separated
    // by blanks.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_level;
    std::string m_fileName;
    std::string m_variables;
};

} // namespace CMDI
