#include "emulator/PFGWin32/CPlatformEmulatorStandardGuiMGR.h"

#include "emulator/PFGWin32/DisplayItems.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PFGWin32 {

TCSI::CTraceObservable g_trace("PFGWin32");

namespace {
// Set and cleared on the start-up thread only.
CPlatformEmulatorStandardGuiMGR* g_instance = nullptr;
} // namespace

bool CPlatformEmulatorStandardGuiMGR::createInstance(platform::RegistryStore& store)
{
    TCSI_ASSERT(g_instance == nullptr);
    if (!readDisplayItemsFlag(store)) {
        return false;
    }
    g_instance = new CPlatformEmulatorStandardGuiMGR;
    return true;
}

void CPlatformEmulatorStandardGuiMGR::deleteInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

CPlatformEmulatorStandardGuiMGR* CPlatformEmulatorStandardGuiMGR::existingInstance()
{
    return g_instance;
}

} // namespace PFGWin32
