/*
 * Runs the listener's life-cycle steps, each letting the base class do its part first. The create
 * step must come before the configuration step, which relies on the script activator made there.
 * The initialise step owns no items itself: it reaches them through the emulator manager and
 * passes the token on.
 */
#include "emulator/PFE/CListenerMGR.h"

#include "emulator/PFE/CExpressionNamespace.h"
#include "emulator/PFE/CPlatformEmulator.h"
#include "emulator/PFE/CPlatformEmulatorMGR.h"
#include "emulator/PFE/CScriptActivator.h"
#include "emulator/PFE/PFETrace.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PFE {

CListenerMGR::CListenerMGR() : CBasicSubSystemMGR({"PFE", 13}, g_trace) {}

CListenerMGR::~CListenerMGR() = default;

void CListenerMGR::setInstance(CListenerMGR* manager)
{
    SYMI::CManagerSingleton<CListenerMGR>::setInstance(manager);
}

CListenerMGR* CListenerMGR::getInstance()
{
    return SYMI::CManagerSingleton<CListenerMGR>::getInstance();
}

void CListenerMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    // Create may run only once: a second activator would destroy the first and leave pointers from
    // getScriptActivator dangling.
    TCSI_ASSERT(m_scriptActivator == nullptr);
    m_scriptActivator = std::make_unique<CScriptActivator>();
}

bool CListenerMGR::doReadConfiguration()
{
    CBasicSubSystemMGR::doReadConfiguration();
    TCSI_ASSERT(m_scriptActivator != nullptr);
    return m_scriptActivator->readConfiguration();
}

void CListenerMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    CPlatformEmulatorMGR* manager = CPlatformEmulatorMGR::getInstance();
    // Without an emulator the token is handed to no item, so no announcement is waited for.
    if (manager == nullptr || manager->getEmulator() == nullptr) {
        return;
    }
    // Without a network (it could not be loaded) no item announces itself and the emulator
    // never ticks.
    if (CExpressionNamespace* expressions = manager->getEmulator()->getNamespace()) {
        expressions->initializeItems(token);
    }
}

void CListenerMGR::onRunModeChangeRejected()
{
    TCSI_ASSERT(false && "the listener is no mode master");
}

void CListenerMGR::onSystemReady()
{
    TCSI_ASSERT(false && "the listener is no mode master");
}

} // namespace PFE
