#pragma once
// Script command that reads one word of the EEPROM's fixed-data table under the EEPROM lock: the
// word at "Address" (0 to 61, the words below the parameter area) goes into the session variable
// named by "Variable". Fails for any other address, without a device, or when the device reports
// failure; the variable is then left as it was.
// Thread: the command's session's. Owned by the script that holds it.
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>
#include <string>

namespace FSACmd {

class CCmdFSAEepromReadFixedData : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSAEepromReadFixedData";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFSAEepromReadFixedData();

    const char* getName() const override { return kClassName; }
    // "Address" (a whole number), then "Variable" (a text); both mandatory.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::int32_t m_address;
    std::string m_variable;
};

} // namespace FSACmd
