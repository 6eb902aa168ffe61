#pragma once
// The manager of the emulator's control window, which lists the emulated operating items with
// their values. It exists only when the display switch is on; it opens no window yet.
// Thread: created and deleted on the start-up thread. One per process: created by the start-up
// and deleted by its tear-down.
namespace platform {
class RegistryStore;
}

namespace PFGWin32 {

class CPlatformEmulatorStandardGuiMGR {
public:
    // Reads the display switch from the store and creates the one instance only when it is on;
    // true when it did. A second instance is a fatal error.
    static bool createInstance(platform::RegistryStore& store);
    // Deletes the instance when there is one.
    static void deleteInstance();
    // The instance, or null.
    static CPlatformEmulatorStandardGuiMGR* existingInstance();

    CPlatformEmulatorStandardGuiMGR(const CPlatformEmulatorStandardGuiMGR&) = delete;
    CPlatformEmulatorStandardGuiMGR& operator=(const CPlatformEmulatorStandardGuiMGR&) = delete;

private:
    CPlatformEmulatorStandardGuiMGR() = default;
    ~CPlatformEmulatorStandardGuiMGR() = default;
};

} // namespace PFGWin32
