#pragma once
// The emulator's display switch: the DWORD "DisplayItems" under "Software\Tolvane\Kvd\PFGWin32".
// Non-zero keeps the console and shows the emulator's control window. Thread: any.
namespace platform {
class RegistryStore;
}

namespace PFGWin32 {

constexpr const char* kDisplayKey = "Software\\Tolvane\\Kvd\\PFGWin32";
constexpr const char* kDisplayValue = "DisplayItems";

// True when the value is non-zero. A value that cannot be read into 4 bytes (missing, or
// longer) is written as REG_DWORD 0 and gives false; so does a store that cannot be opened.
// Any stored type is taken as it is.
bool readDisplayItemsFlag(platform::RegistryStore& store);

} // namespace PFGWin32
