#pragma once
// Script command that erases the EEPROM image under the EEPROM lock and leaves a fresh layout that
// the next start reads as valid (FSAI::IEepromDevice::formatAndInitialise); fails without a device
// or when the device reports failure. No attributes.
// Thread: the command's session's. Owned by the script that holds it.
#include "commands/CMDI/core/ICmd.h"

namespace FSACmd {

class CCmdFSAFormatEeprom : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSAFormatEeprom";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFSAFormatEeprom() = default;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
};

} // namespace FSACmd
