/*
 * Builds the components of the main-shaft drive on one worker thread, connects them by plain
 * pointers and takes them through the steps of the life cycle. The create step fills the owning
 * pointers, the resolve step hands them round, and the configuration and initialise steps build on
 * both. These three later steps test m_windows alone, because it is made first and in the same
 * step as the others. doTerminate cuts connections before it destroys the components behind them.
 */
#include "drives/UMS/CUpperMainShaftMGR.h"

#include "drives/UMS/CCurrentObserver.h"
#include "drives/UMS/CDrive.h"
#include "drives/UMS/CMinTimeManager.h"
#include "drives/UMS/CPositionController.h"
#include "drives/UMS/CSpeedMsgHandler.h"
#include "drives/UMS/CWindowEncoderManager.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UMS {

// The one trace object that the package's other sources, such as the windows and the
// synchronisation observer, write to.
TCSI::CTraceObservable g_trace("UMS");

CUpperMainShaftMGR::CUpperMainShaftMGR() : CBasicSubSystemMGR({"UMS", 13}, g_trace) {}

// Defined here and not in the header, where the components are just declared: unique_ptr needs
// their complete types to destroy them.
CUpperMainShaftMGR::~CUpperMainShaftMGR() = default;

void CUpperMainShaftMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    // The calling thread becomes the thread of all six components, so this step has to run on the
    // manager's own worker thread.
    FwThread* thread = THM::CThreadMGR::getCallingWorkerThread();
    m_windows = std::make_unique<CWindowEncoderManager>(thread);
    m_positionController = std::make_unique<CPositionController>(thread);
    m_drive = std::make_unique<CDrive>(thread);
    m_minTimeManager = std::make_unique<CMinTimeManager>(thread);
    m_speedMsgHandler = std::make_unique<CSpeedMsgHandler>(thread);
    // Takes the drive by reference, so the drive must have been made before it.
    m_currentObserver = std::make_unique<CCurrentObserver>(*m_drive, thread);
}

bool CUpperMainShaftMGR::doResolveRelations()
{
    CBasicSubSystemMGR::doResolveRelations();
    // Without the create step there is nothing to wire, and the step counts as successful.
    if (m_windows == nullptr) {
        return true;
    }
    m_positionController->setManager(m_windows.get());
    m_positionController->setDrive(m_drive.get());
    m_positionController->setMinTimeManager(m_minTimeManager.get());
    m_minTimeManager->setPositionController(m_positionController.get());
    m_windows->setMinTimeCB(m_minTimeManager.get());
    const bool windows = m_windows->resolveRelations();
    m_drive->resolveRelations();
    m_currentObserver->resolveRelations();
    // Recorded as a relation of this subsystem.
    SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance();
    return windows;
}

bool CUpperMainShaftMGR::doReadConfiguration()
{
    CBasicSubSystemMGR::doReadConfiguration();
    if (m_windows == nullptr) {
        return true;
    }
    // Each is read whatever the others give, so each reports its own faults.
    const bool drive = m_drive->readConfiguration();
    const bool windows = m_windows->readConfiguration();
    const bool current = m_currentObserver->readConfiguration();
    const bool controller = m_positionController->readConfiguration();
    const bool minTimes = m_minTimeManager->readConfiguration();
    return drive && windows && current && controller && minTimes;
}

void CUpperMainShaftMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    if (m_windows == nullptr) {
        return;
    }
    m_drive->initialize(token);
    m_windows->initialize(token);
    m_positionController->initialize(token);
    m_currentObserver->initialize(token);
    // The statecharts start after all four initialize calls, so none runs against a component that
    // has yet to be initialised. Each start is the assertion's own argument and happens because
    // the macro evaluates it.
    TCSI_ASSERT_AT(m_drive->startBehavior(), 81);
    TCSI_ASSERT_AT(m_positionController->startBehavior(), 82);
    TCSI_ASSERT_AT(m_minTimeManager->startBehavior(), 83);
    m_speedMsgHandler->start();
}

void CUpperMainShaftMGR::doTerminate()
{
    // The windows call the minimum-time manager, and it the position controller, when a receiver
    // leaves: neither is called once it is gone.
    if (m_minTimeManager != nullptr) {
        m_minTimeManager->setPositionController(nullptr);
    }
    m_positionController.reset();
    m_drive.reset();
    m_speedMsgHandler.reset();
    m_currentObserver.reset();
    if (m_windows != nullptr) {
        m_windows->setMinTimeCB(nullptr);
    }
    // Goes before the windows: a CTempStopControl leaves its window in its destructor and needs
    // that window still alive.
    m_minTimeManager.reset();
    m_windows.reset();
    // The base comes last here and first in the create step, so its services outlast the
    // components.
    CBasicSubSystemMGR::doTerminate();
}

void CUpperMainShaftMGR::onFatalError()
{
    // The error can come before the create step or after terminate, when there is no controller to
    // stop.
    if (m_positionController != nullptr) {
        m_positionController->stop();
    }
}

void CUpperMainShaftMGR::setInstance(CUpperMainShaftMGR* manager)
{
    SYMI::CManagerSingleton<CUpperMainShaftMGR>::setInstance(manager);
}

CUpperMainShaftMGR* CUpperMainShaftMGR::getInstance()
{
    return SYMI::CManagerSingleton<CUpperMainShaftMGR>::getInstance();
}

} // namespace UMS
