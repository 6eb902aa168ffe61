#include "emulator/PFE/CListenerMGR.h"

#include "emulator/PFE/CScriptActivator.h"
#include "emulator/PFE/PFETrace.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/MSGI/IMsgChannel.h"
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
    m_scriptActivator = std::make_unique<CScriptActivator>();
}

bool CListenerMGR::doReadConfiguration()
{
    CBasicSubSystemMGR::doReadConfiguration();
    return m_scriptActivator->readConfiguration();
}

void CListenerMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    SYM::CSystemMGR::instance()->registerModeMaster(this);
}

void CListenerMGR::onSystemInitialized()
{
    MSGI::IMsgChannel::releaseHeldMessages();
}

void CListenerMGR::onRunModeChangeRejected()
{
    TCSI_ASSERT(false && "the listener asks for one run mode only");
}

void CListenerMGR::onSystemReady()
{
    SYM::CSystemMGR::instance()->receiveEvChangeRunMode(SYMI::eSewing, SYMI::eDefault, this);
}

} // namespace PFE
