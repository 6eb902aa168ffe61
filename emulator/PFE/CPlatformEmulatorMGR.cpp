#include "emulator/PFE/CPlatformEmulatorMGR.h"

#include "emulator/PFE/CMsgPFETick.h"
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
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
    // The emulator's own messages are made by name too (an XML body from the PC link or a
    // script); they are not in the start-up's registration table, so the emulator registers them.
    CMsgPFETick::registerClass();
    PFEI::CMsgPFEItemInitialized::registerClass();
    PFEI::CMsgPFEChangeItemValue::registerClass();
    PFEI::CMsgPFEItemValueChanged::registerClass();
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
