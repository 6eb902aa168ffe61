#include "ui/UICSimTalix1/CUICSimTalix1MGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THMI/IWinThread.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICSim/CUISimulation.h"
#include "ui/UICSimTalix1/CUIWinSimulation.h"
#include "ui/UIF/looks/CUIFPictureReadAhead.h"
#include "ui/UUII/IUUIMGR.h"

namespace UICSimTalix1 {

TCSI::CTraceObservable g_trace("UICSimTalix1");

CUICSimTalix1MGR::CUICSimTalix1MGR() : CBasicSubSystemMGR({"CUICSimKX1MGR", kPriority, true}, g_trace)
{
    setVersion("CUICSimQ9MGR", 1, 23, 45);
}

CUICSimTalix1MGR::~CUICSimTalix1MGR()
{
    if (UUII::IUUIMGR* platform = SYMI::CManagerSingleton<UUII::IUUIMGR>::peekInstance()) {
        if (m_window != nullptr && platform->getWindowManager() == m_window) {
            platform->setWindowManager(nullptr);
        }
    }
    delete m_window;
    delete m_simulation;
}

void CUICSimTalix1MGR::setInstance(CUICSimTalix1MGR* manager)
{
    SYMI::CManagerSingleton<CUICSimTalix1MGR>::setInstance(manager);
}

CUICSimTalix1MGR* CUICSimTalix1MGR::getInstance()
{
    return SYMI::CManagerSingleton<CUICSimTalix1MGR>::getInstance();
}

void CUICSimTalix1MGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_simulation = new UICSim::CUISimulation(nullptr);
    m_simulation->create();
    m_window = new CUIWinSimulation(m_simulation);
}

bool CUICSimTalix1MGR::doReadConfiguration()
{
    return true;
}

bool CUICSimTalix1MGR::doResolveRelations()
{
    if (UUII::IUUIMGR::getInstance() == nullptr || m_simulation == nullptr) {
        return false;
    }
    if (!m_simulation->resolveRelations() || !m_window->installWindowManager()) {
        return false;
    }
    // The panel's picture is decoded on a processor that waits while the subsystems read their
    // configuration, mostly through the storage thread; the window's first drawing, at the
    // initialisation, takes it. The picture factory is there: the UI's subsystem made it.
    UIF::CUIFPictureReadAhead::start(CUIWinSimulation::kPanelPicture);
    return true;
}

void CUICSimTalix1MGR::doInitialize(Token token)
{
    UUII::IUUIMGR* platform = UUII::IUUIMGR::getInstance();
    if (platform != nullptr) {
        platform->startUIThread();
    }
    FwThread* thread = THMI::IWinThread::hasInstance() ? THMI::IWinThread::getInstance()->getThread() : nullptr;
    if (thread == nullptr || m_simulation == nullptr || !m_simulation->startOnThread(thread)) {
        token->reportFailure();
        return;
    }
    m_simulation->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(token, nullptr)));
}

void CUICSimTalix1MGR::doStart()
{
    if (m_simulation != nullptr) {
        m_simulation->start();
    }
}

// A program ended before the initialise step: the simulation is bound to the UI thread now, so
// that its termination steps run there, where the manager deletes it (left unbound, they ran on
// the framework's main thread while the UI thread deleted it).
void CUICSimTalix1MGR::bindForTermination()
{
    if (m_simulation == nullptr || m_simulation->isBehaviorStarted()) {
        return;
    }
    if (FwThread* thread = THMI::IWinThread::hasInstance() ? THMI::IWinThread::getInstance()->getThread() : nullptr) {
        m_simulation->startOnThread(thread);
    }
}

void CUICSimTalix1MGR::doPrepareTerminate(Token token)
{
    bindForTermination();
    if (m_simulation != nullptr) {
        m_simulation->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(token, nullptr)));
    }
}

void CUICSimTalix1MGR::doTerminate()
{
    UIF::CUIFPictureReadAhead::discardAll();
    bindForTermination();
    if (m_simulation != nullptr) {
        m_simulation->terminate();
    }
}

void CUICSimTalix1MGR::onEnterRunMode(std::int32_t /*runMode*/, std::int32_t /*subMode*/, Token /*token*/) {}

} // namespace UICSimTalix1
