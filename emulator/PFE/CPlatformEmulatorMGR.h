#pragma once
// The platform emulator manager: will run the emulated hardware (IO points, the expression
// network, item values) on its thread "PFE". It owns nothing yet. A thread owner from its
// creation to its deletion. Thread: created and deleted on the start-up thread. One per process:
// created by the start-up after the thread manager and deleted by its tear-down before it.
#include "framework/THMI/IThreadOwner.h"

namespace PFE {

class CPlatformEmulatorMGR : public THMI::IThreadOwner {
public:
    // Creates the one instance and gives it its thread; a second is a fatal error.
    static void createInstance();
    // Takes the instance off its thread and deletes it; none is a fatal error.
    static void deleteInstance();
    // The instance, or null.
    static CPlatformEmulatorMGR* existingInstance();

    CPlatformEmulatorMGR(const CPlatformEmulatorMGR&) = delete;
    CPlatformEmulatorMGR& operator=(const CPlatformEmulatorMGR&) = delete;

    const char* getName() const override { return "PFE"; }
    std::uint32_t getDefaultPriority() const override { return 15; }

private:
    CPlatformEmulatorMGR() = default;
    ~CPlatformEmulatorMGR() override = default;
};

} // namespace PFE
