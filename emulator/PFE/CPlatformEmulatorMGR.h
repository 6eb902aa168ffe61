#pragma once
// The platform emulator manager: puts the emulated hardware into the running program. It owns the
// emulator (CPlatformEmulator), whose statechart runs on this owner's thread "PFE"; creating the
// manager returns only when that thread has loaded the expression network, registered its IO
// points and registered the IIC device, so that everything made after it finds its points by name.
// It takes no part in the life cycle. Thread: created and destroyed on the start-up thread. One
// per process: created by the start-up after the thread manager and destroyed by its tear-down
// before it.
#include "framework/THMI/IThreadOwner.h"

namespace PFE {

class CPlatformEmulator;

class CPlatformEmulatorMGR : public THMI::IThreadOwner {
public:
    // Creates the one instance, gives it its thread and waits until the emulator has loaded its
    // network; a second is a fatal error.
    static void createInstance();
    // Ends the emulator on its thread (it gives up its network, points and IIC device and deletes
    // itself there), then deletes the instance and takes it off its thread; none is a fatal
    // error.
    static void destroyInstance();
    // The instance, or null.
    static CPlatformEmulatorMGR* getInstance();

    CPlatformEmulatorMGR(const CPlatformEmulatorMGR&) = delete;
    CPlatformEmulatorMGR& operator=(const CPlatformEmulatorMGR&) = delete;

    const char* getName() const override { return "PFE"; }
    std::uint32_t getDefaultPriority() const override { return 15; }

    CPlatformEmulator* getEmulator() const { return m_emulator; }

private:
    CPlatformEmulatorMGR() = default;
    ~CPlatformEmulatorMGR() override;
    // Makes the emulator on the owner's thread, starts it and waits for its start-up.
    void startEmulator();

    // Made here; it ends itself on its thread when the instance is deleted.
    CPlatformEmulator* m_emulator = nullptr;
};

} // namespace PFE
