#pragma once
// The manager of the emulator's control window, which shows the emulated operating items with
// their values and lets the user set those that have input items. It exists only when the display
// switch is on. It starts the window thread (CControlWindow) and, on the Windows UI thread it asks
// the thread manager for, the message end (CGuiEnvironment) that feeds the window through a
// mailbox.
// Thread: created and deleted on the start-up thread. One per process: created by the start-up
// and deleted by its tear-down while the Windows UI thread still runs.
#include "framework/THMI/IThreadOwner.h"

#include <memory>

namespace platform {
class RegistryStore;
}

namespace PFGWin32 {

class CControlMailbox;
class CControlWindow;
class CGuiEnvironmentCreator;

class CPlatformEmulatorStandardGuiMGR : public THMI::IThreadOwner {
public:
    // Reads the display switch from the store and creates the one instance only when it is on;
    // true when it did. A second instance is a fatal error. The store is kept for the item
    // windows' positions and visibility and must outlive the instance.
    static bool createInstance(platform::RegistryStore& store);
    // Deletes the instance when there is one: ends the window thread, then the message end.
    static void deleteInstance();
    // The instance, or null.
    static CPlatformEmulatorStandardGuiMGR* existingInstance();

    CPlatformEmulatorStandardGuiMGR(const CPlatformEmulatorStandardGuiMGR&) = delete;
    CPlatformEmulatorStandardGuiMGR& operator=(const CPlatformEmulatorStandardGuiMGR&) = delete;

    const char* getName() const override { return "PFGWin32"; }
    bool usesWinThread() const override { return true; }
    std::uint32_t getDefaultPriority() const override { return 30; }

    // What the window thread takes its news from; tests post their hooks here.
    CControlMailbox& getMailbox() const { return *m_mailbox; }

private:
    explicit CPlatformEmulatorStandardGuiMGR(platform::RegistryStore& store);
    ~CPlatformEmulatorStandardGuiMGR() override;

    std::unique_ptr<CControlMailbox> m_mailbox;
    std::unique_ptr<CControlWindow> m_window;
    // Made here; it deletes itself on the Windows UI thread at the end.
    CGuiEnvironmentCreator* m_creator = nullptr;
};

} // namespace PFGWin32
