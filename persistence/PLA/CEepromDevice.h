#pragma once
// The EEPROM of the machine, kept in a host file of the working folder; it holds the parameter
// values and the fixed data. No content is read or written yet. Thread: any. Installed as
// FSAI::IEepromDevice by the start-up, which deletes it in its tear-down.
#include "persistence/FSAI/IEepromDevice.h"

namespace PLA {

class CEepromDevice : public FSAI::IEepromDevice {
public:
    CEepromDevice() = default;
};

} // namespace PLA
