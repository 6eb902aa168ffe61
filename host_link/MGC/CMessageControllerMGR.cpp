#include "host_link/MGC/CMessageControllerMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "host_link/MGC/CMessageReceiver.h"
#include "host_link/MGC/CMessageSender.h"
#include "host_link/MGC/MgcTrace.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MGC {

CMessageControllerMGR::CMessageControllerMGR() : CBasicSubSystemMGR({"MGC", 13}, g_trace) {}

CMessageControllerMGR::~CMessageControllerMGR()
{
    deleteHalves();
    SYMI::CManagerSingleton<CMessageControllerMGR>::clearInstanceIf(this);
}

void CMessageControllerMGR::setInstance(CMessageControllerMGR* manager)
{
    SYMI::CManagerSingleton<CMessageControllerMGR>::setInstance(manager);
}

CMessageControllerMGR* CMessageControllerMGR::getInstance()
{
    return SYMI::CManagerSingleton<CMessageControllerMGR>::getInstance();
}

void CMessageControllerMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    TCSI_ASSERT(m_receiver == nullptr);
    m_receiver = std::make_unique<CMessageReceiver>(getThread());
    TCSI_ASSERT(m_receiver != nullptr);
    TCSI_ASSERT(m_sender == nullptr);
    m_sender = std::make_unique<CMessageSender>(getThread());
    TCSI_ASSERT(m_sender != nullptr);
}

void CMessageControllerMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    TCSI_ASSERT(m_receiver != nullptr);
    TCSI_ASSERT(m_receiver->startBehavior());
    TCSI_ASSERT(m_sender != nullptr);
    TCSI_ASSERT(m_sender->startBehavior());
}

bool CMessageControllerMGR::doResolveRelations()
{
    CBasicSubSystemMGR::doResolveRelations();
    if (SPDI::ISerialProtokollMGR* link = SPDI::ISerialProtokollMGR::getInstance()) {
        if (m_receiver != nullptr) {
            m_receiver->openPort(*link);
        }
        if (m_sender != nullptr) {
            m_sender->openPort(*link);
        }
    }
    return true;
}

void CMessageControllerMGR::doTerminate()
{
    CBasicSubSystemMGR::doTerminate();
    deleteHalves();
}

void CMessageControllerMGR::deleteHalves()
{
    // See NOTE 1.
    if (m_receiver != nullptr) {
        m_receiver->closePort();
        m_receiver.reset();
    }
    if (m_sender != nullptr) {
        m_sender->closePort();
        m_sender.reset();
    }
}

} // namespace MGC

// NOTE 1: a half whose port is not open at termination (no serial protocol installed, or the link
// had no place for the port) is deleted all the same instead of stopping the program: the gateway
// then simply had no PC to talk to.
