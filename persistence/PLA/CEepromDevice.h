#pragma once
// The EEPROM of the machine, kept in a host file of the working folder; it holds the parameter
// values and the fixed data. No content is read or written yet: every operation fails. Thread:
// any. Installed as FSAI::IEepromDevice by the start-up, which deletes it in its tear-down.
#include "persistence/FSAI/IEepromDevice.h"

namespace PLA {

class CEepromDevice : public FSAI::IEepromDevice {
public:
    CEepromDevice() = default;

    // FIXME: the image is not reached yet; every transfer fails.
    bool readFixedData(std::int32_t, std::int32_t&) override { return false; }
    bool readParamData(std::string&) override { return false; }
    bool readServiceObject(std::uint32_t, std::string&, std::uint32_t) override { return false; }
    bool readServiceData(FSAI::CServiceData&) override { return false; }
    bool writeFixedData(std::int32_t, std::int32_t) override { return false; }
    bool writeParamData(const std::string&) override { return false; }
    bool writeServiceObject(std::uint32_t, const std::string&) override { return false; }
    bool writeServiceData(const FSAI::CServiceData&) override { return false; }
};

} // namespace PLA
