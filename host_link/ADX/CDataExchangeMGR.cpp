#include "host_link/ADX/CDataExchangeMGR.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CADXMsgBusClient.h"
#include "host_link/ADX/CService.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "persistence/SDDI/IDeviceMGR.h"

namespace ADX {

namespace {

MSBI::IMsgBus* findMsgBus()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

} // namespace

CDataExchangeMGR::CDataExchangeMGR() : CBasicSubSystemMGR({"ADX", 20}, g_trace) {}

CDataExchangeMGR::~CDataExchangeMGR()
{
    SYMI::CManagerSingleton<ADXI::IDataExchangeMGR>::clearInstanceIf(this);
    m_service.reset();
    m_busClient.reset();
}

void CDataExchangeMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    // Built on the manager's thread, to which its receivers bind.
    m_busClient = std::make_unique<CADXMsgBusClient>(getThread());
}

bool CDataExchangeMGR::doResolveRelations()
{
    CBasicSubSystemMGR::doResolveRelations();
    // The commands reach the message bus and the storage devices: looking them up tells the system
    // that this manager depends on them.
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    SDDI::IDeviceMGR::getInstance();
    return true;
}

void CDataExchangeMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    // The client sends on the bus and takes none of its messages; it is subscribed like every
    // handler, when there is a bus.
    if (m_busClient != nullptr && findMsgBus() != nullptr) {
        m_busClient->subscribe(kBusPriority);
        if (!m_busClient->startBehavior() && !token.isNull()) {
            token->reportFailure();
        }
    }
    m_service = std::make_unique<CService>(m_busClient.get(), getThread());
    m_service->setManager(this);
    // The PC's first notification after the start.
    m_service->machineStateChanged(0);
}

void CDataExchangeMGR::doStart()
{
    CBasicSubSystemMGR::doStart();
    if (m_service) {
        m_service->start();
    }
}

void CDataExchangeMGR::onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token)
{
    CBasicSubSystemMGR::onEnterRunMode(runMode, subMode, token);
    if (m_service) {
        m_service->updateMode(runMode, subMode);
    }
}

void CDataExchangeMGR::doPrepareTerminate(Token token)
{
    CBasicSubSystemMGR::doPrepareTerminate(token);
    if (m_busClient != nullptr && m_busClient->isSubscribed() && findMsgBus() != nullptr) {
        m_busClient->unsubscribe();
    }
}

void CDataExchangeMGR::doTerminate()
{
    CBasicSubSystemMGR::doTerminate();
    m_service.reset();
    m_busClient.reset();
}

} // namespace ADX
