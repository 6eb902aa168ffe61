#include "emulator/PFE/CPlatformEmulatorMGR.h"

#include "emulator/PFE/CMsgPFETick.h"
#include "emulator/PFE/CPlatformEmulator.h"
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
#include "framework/THM/CThreadMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PFE {

namespace {
// Set and cleared on the start-up thread only; read by the emulator listener's thread after the
// start-up has made it.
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
    // The first owner named "PFE"; the emulator listener, the second, gets a thread of its own,
    // since the configuration makes no thread shareable.
    THM::CThreadMGR::instance()->registerThreadOwner(g_instance);
    g_instance->startEmulator();
}

void CPlatformEmulatorMGR::destroyInstance()
{
    TCSI_ASSERT(g_instance != nullptr);
    delete g_instance;
    g_instance = nullptr;
}

CPlatformEmulatorMGR* CPlatformEmulatorMGR::getInstance()
{
    return g_instance;
}

void CPlatformEmulatorMGR::startEmulator()
{
    TCSI_ASSERT(m_emulator == nullptr);
    m_emulator = new CPlatformEmulator(getThread());
    TCSI_ASSERT(m_emulator->startBehavior());
    m_emulator->startup();
}

CPlatformEmulatorMGR::~CPlatformEmulatorMGR()
{
    if (m_emulator != nullptr) {
        m_emulator->shutdown();
        m_emulator = nullptr;
    }
    if (THM::CThreadMGR* threads = THM::CThreadMGR::existingInstance(); threads != nullptr && hasThread()) {
        threads->unregisterThreadOwner(this);
    }
}

} // namespace PFE
