#pragma once
// Script command that writes one word of the EEPROM's fixed-data table under the EEPROM lock:
// "Data" into the word at "Address" (1 to 61, the words below the parameter area). Fails for
// any other address, without a device, or when the device reports failure; address 0, the
// layout version (below it only the signature lies), fails with an Error trace.
// Thread: the command's session's. Owned by the script that holds it.
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>

namespace FSACmd {

class CCmdFSAEepromWriteFixedData : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSAEepromWriteFixedData";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFSAEepromWriteFixedData();

    const char* getName() const override { return kClassName; }
    // "Address", then "Data"; whole numbers, both mandatory.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::int32_t m_address;
    std::int32_t m_data = 0;
};

} // namespace FSACmd
