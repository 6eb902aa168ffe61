#pragma once
// What the EEPROM's script commands share; internal to FSACmd: the addresses of the fixed-data
// words they accept, the words 0 to 61, which lie below the parameter area (word i lies at byte
// 8 + 4 * i), and the run of one device operation under the EEPROM lock.
#include "persistence/FSAI/IEepromDevice.h"

#include <cstdint>

namespace FSACmd {

// What an "Address" attribute holds when the script gives none; not accepted.
inline constexpr std::int32_t kNoFixedDataAddress = 255;

// Word 0 holds the image's layout version: a script that wrote it would make the device format the
// whole EEPROM at its next access, so scripts only read it.
inline constexpr std::int32_t kLayoutVersionAddress = 0;

inline constexpr bool isFixedDataAddress(std::int32_t address)
{
    return address >= 0 && address <= 61;
}

// The operation's answer on the installed device, under the EEPROM lock; false without a device.
template <class Operation>
bool onEeprom(Operation operation)
{
    FSAI::IEepromDevice::CAcquire lock;
    return FSAI::IEepromDevice::exists() && operation(*FSAI::IEepromDevice::getInstance());
}

} // namespace FSACmd
