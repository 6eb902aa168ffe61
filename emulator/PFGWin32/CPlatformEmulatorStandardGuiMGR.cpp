/*
 * Brings the control window up and takes it down around one process-wide pointer. When the display
 * switch is on, creation builds the mailbox and the window over it, starts the window thread and
 * hands that thread's id to the creator, which works on the thread obtained as a thread owner.
 * Deletion ends the window thread first, then the creator, and gives the thread back last.
 */
#include "emulator/PFGWin32/CPlatformEmulatorStandardGuiMGR.h"

#include "emulator/PFGWin32/CControlMailbox.h"
#include "emulator/PFGWin32/CControlWindow.h"
#include "emulator/PFGWin32/CGuiEnvironmentCreator.h"
#include "emulator/PFGWin32/DisplayItems.h"
#include "framework/THM/CThreadMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PFGWin32 {

namespace {
// Set and cleared on the start-up thread only.
CPlatformEmulatorStandardGuiMGR* g_instance = nullptr;
} // namespace

bool CPlatformEmulatorStandardGuiMGR::createInstance(platform::RegistryStore& store)
{
    // Checked before the switch is read, so a second call is fatal even when the switch has been
    // turned off since.
    TCSI_ASSERT(g_instance == nullptr);
    if (!readDisplayItemsFlag(store)) {
        return false;
    }
    g_instance = new CPlatformEmulatorStandardGuiMGR(store);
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

CPlatformEmulatorStandardGuiMGR::CPlatformEmulatorStandardGuiMGR(platform::RegistryStore& store)
    : m_mailbox(std::make_unique<CControlMailbox>()), m_window(std::make_unique<CControlWindow>(store, *m_mailbox))
{
    // Registered before getThread() is used below: the creator is to run on the thread this
    // registration brings.
    THM::CThreadMGR::instance()->registerThreadOwner(this);
    const std::uint32_t windowThreadId = m_window->start();
    m_creator = new CGuiEnvironmentCreator(getThread(), *m_mailbox);
    TCSI_ASSERT(m_creator->startBehavior());
    m_creator->start(windowThreadId);
}

CPlatformEmulatorStandardGuiMGR::~CPlatformEmulatorStandardGuiMGR()
{
    // The window thread first: its Set sends through the environment.
    m_window->stop();
    // The pointer is only dropped here; the creator deletes itself on its own thread after
    // shutdown().
    if (m_creator != nullptr) {
        m_creator->shutdown();
        m_creator = nullptr;
    }
    // existingInstance() finds the thread manager without asking for a new one, and nothing is
    // unregistered when it is gone or no thread was given.
    if (THM::CThreadMGR* threads = THM::CThreadMGR::existingInstance(); threads != nullptr && hasThread()) {
        threads->unregisterThreadOwner(this);
    }
}

} // namespace PFGWin32
