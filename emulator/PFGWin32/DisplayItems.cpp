/*
 * Reads the display switch and leaves a zero in the store when the read fails.
 */
#include "emulator/PFGWin32/DisplayItems.h"

#include "platform/RegistryStore.h"

#include <cstdint>

namespace PFGWin32 {

bool readDisplayItemsFlag(platform::RegistryStore& store)
{
    platform::RegistryKey key;
    if (!key.create(store, kDisplayKey)) {
        return false;
    }
    // Starts at 0, so the bytes that a shorter stored value leaves unwritten count as zero.
    std::uint32_t value = 0;
    std::uint32_t type = platform::kRegNone;
    std::uint32_t length = sizeof value;
    bool display = false;
    if (key.queryValue(kDisplayValue, &type, &value, &length) == platform::RegStatus::ok) {
        display = value != 0;
    } else {
        std::uint32_t zero = 0;
        key.setValue(kDisplayValue, platform::kRegDword, &zero, sizeof zero);
    }
    key.close();
    return display;
}

} // namespace PFGWin32
