#include "host_link/QDL/CQDLMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FWK.h"
#include "host_link/QDL/CQDLController.h"
#include "host_link/QDL/CQDLInterpreter.h"
#include "host_link/QDL/CQDLUART.h"
#include "host_link/QDL/CQDL_SP.h"
#include "host_link/QDL/QdlTrace.h"
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace QDL {

namespace {

// Whether a manager of the class has run its start phase in this run of the framework.
std::atomic<bool> g_qdlStarted{false};

void forgetQdlStart()
{
    g_qdlStarted.store(false);
}

} // namespace

CQDLMGR::CQDLMGR() : CBasicSubSystemMGR({"QDL", 13}, g_trace)
{
    setVersion("QDL", 1, 2, 3);
    setVersion("QDL", 1, 2, 3);
    // A framework started again in the same process starts the link again.
    FWK::addStartAction(&forgetQdlStart);
}

CQDLMGR::~CQDLMGR()
{
    deleteComponents();
    SYMI::CManagerSingleton<CQDLMGR>::clearInstanceIf(this);
}

void CQDLMGR::setInstance(CQDLMGR* manager)
{
    SYMI::CManagerSingleton<CQDLMGR>::setInstance(manager);
}

CQDLMGR* CQDLMGR::getInstance()
{
    return SYMI::CManagerSingleton<CQDLMGR>::getInstance();
}

void CQDLMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    TCSI_ASSERT(m_controller == nullptr);
    m_controller = std::make_unique<CQDLController>(getThread());
    TCSI_ASSERT(m_controller != nullptr);
    m_interpreter = std::make_unique<CQDLInterpreter>();
    m_link = std::make_unique<CQDLUART>(kDeviceName, getThread());
}

bool CQDLMGR::doReadConfiguration()
{
    CBasicSubSystemMGR::doReadConfiguration();
    TCSI_ASSERT(m_controller != nullptr);
    return m_controller->readConfiguration();
}

bool CQDLMGR::doResolveRelations()
{
    CBasicSubSystemMGR::doResolveRelations();
    TCSI_ASSERT(m_controller != nullptr);
    return m_controller->resolveRelations();
}

void CQDLMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    TCSI_ASSERT(m_controller != nullptr);
    m_controller->initialize(token);
    m_link->openDevice();
    if (!m_link->startBehavior()) {
        token->reportFailure();
    }
}

void CQDLMGR::doStart()
{
    TCSI_ASSERT(m_controller != nullptr);
    m_controller->start();
    if (!g_qdlStarted.exchange(true) && !m_productionTest) {
        m_link->start();
    }
}

void CQDLMGR::doEnterProductionTest(std::int32_t, Token)
{
    m_productionTest = true;
}

void CQDLMGR::onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token)
{
    CBasicSubSystemMGR::onEnterRunMode(runMode, subMode, token);
    TCSI_ASSERT(m_controller != nullptr);
    m_controller->onEnterRunMode(runMode, subMode, token);
}

void CQDLMGR::doPrepareModeChange(Token token)
{
    TCSI_ASSERT(m_controller != nullptr);
    m_controller->prepareModeChange(token);
}

void CQDLMGR::doPrepareTerminate(Token token)
{
    TCSI_ASSERT(m_controller != nullptr);
    m_controller->prepareTerminate(token);
}

void CQDLMGR::doTerminate()
{
    CBasicSubSystemMGR::doTerminate();
    deleteComponents();
}

void CQDLMGR::deleteComponents()
{
    if (m_controller != nullptr) {
        m_controller->terminate();
        m_controller.reset();
    }
    m_interpreter.reset();
    m_link.reset();
    // The pending writes are receivers of this thread: they go with the components.
    CQDL_SP::clearPendingWrites();
}

} // namespace QDL
