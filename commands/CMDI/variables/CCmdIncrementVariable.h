#pragma once
// Adds "Value" to the session variable "Name", which must exist: without any variables in the
// session, or without that one, the command fails with an Error trace.
// Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace CMDI {

class CCmdIncrementVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdIncrementVariable";
    static void registerClass();

    CCmdIncrementVariable();
    ~CCmdIncrementVariable() override;

    const char* getName() const override { return kClassName; }
    // "Name": text; "Value": number.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_name;
    double m_value = 0;
};

} // namespace CMDI
