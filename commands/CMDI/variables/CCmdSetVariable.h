#pragma once
// Sets the session variable "Name" to "Value", making the variables of the session when there are
// none yet; observers of the variable hear of the change before the command ends.
// Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace CMDI {

class CCmdSetVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdSetVariable";
    static void registerClass();

    CCmdSetVariable();
    ~CCmdSetVariable() override;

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
