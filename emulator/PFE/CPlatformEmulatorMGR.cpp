#include "emulator/PFE/CPlatformEmulatorMGR.h"

#include "framework/THM/CThreadMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PFE {

namespace {
// Set and cleared on the start-up thread only.
CPlatformEmulatorMGR* g_instance = nullptr;
} // namespace

void CPlatformEmulatorMGR::createInstance()
{
    TCSI_ASSERT(g_instance == nullptr);
    g_instance = new CPlatformEmulatorMGR;
    // The first owner named "PFE": its defaults make the entry that the listener shares.
    THM::CThreadMGR::instance()->registerThreadOwner(g_instance);
}

void CPlatformEmulatorMGR::deleteInstance()
{
    TCSI_ASSERT(g_instance != nullptr);
    if (THM::CThreadMGR* threads = THM::CThreadMGR::existingInstance(); threads != nullptr && g_instance->hasThread()) {
        threads->unregisterThreadOwner(g_instance);
    }
    delete g_instance;
    g_instance = nullptr;
}

CPlatformEmulatorMGR* CPlatformEmulatorMGR::existingInstance()
{
    return g_instance;
}

} // namespace PFE
