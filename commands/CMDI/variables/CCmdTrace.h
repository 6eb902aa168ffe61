#pragma once
// Writes the fixed text "Text" as a script output line: traced at the level named by "Level"
// and sent as a CMsgCMDOutput to the component that started the script, whatever the level.
// Never fails. Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace CMDI {

class CCmdTrace : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdTrace";
    static void registerClass();

    CCmdTrace();
    ~CCmdTrace() override;

    const char* getName() const override { return kClassName; }
    // "Level": text ("Info", "Warning", "Error", any other word Info); "Text": text.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_level;
    std::string m_text;
};

} // namespace CMDI
