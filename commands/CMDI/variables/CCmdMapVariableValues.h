#pragma once
// Looks the value of the variable "Variable1" up as a key in the session's value mapping
// "MappingName" and stores the mapped value in the variable "Variable2". Fails when the mapping
// is not registered (yet), the variable is missing or the value is no key of the table. The
// mapping found first is kept for the command's life. Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace CMDI {

class CCmdValueMapping;

class CCmdMapVariableValues : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdMapVariableValues";
    static void registerClass();

    CCmdMapVariableValues();
    ~CCmdMapVariableValues() override;

    const char* getName() const override { return kClassName; }
    // "MappingName": text; "Variable1": the variable looked up; "Variable2": the variable set.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_mappingName;
    std::string m_variable1;
    std::string m_variable2;
    // Borrowed from the script that holds the mapping command.
    const CCmdValueMapping* m_mapping = nullptr;
};

} // namespace CMDI
