#include "drives/UMS/CUpperMainShaftMGR.h"

#include "drives/UMS/CDrive.h"
#include "drives/UMS/CPositionController.h"
#include "drives/UMS/CWindowEncoderManager.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CPublicParamSetPacker.h"

namespace UMS {

TCSI::CTraceObservable g_trace("UMS");

CUpperMainShaftMGR::CUpperMainShaftMGR() : CBasicSubSystemMGR({"UMS", 13}, g_trace) {}

CUpperMainShaftMGR::~CUpperMainShaftMGR() = default;

void CUpperMainShaftMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    FwThread* thread = THM::CThreadMGR::getCallingWorkerThread();
    m_windows = std::make_unique<CWindowEncoderManager>(thread);
    m_positionController = std::make_unique<CPositionController>(thread);
    m_drive = std::make_unique<CDrive>(thread);
}

bool CUpperMainShaftMGR::doResolveRelations()
{
    CBasicSubSystemMGR::doResolveRelations();
    const bool windows = m_windows == nullptr || m_windows->resolveRelations();
    if (m_drive != nullptr) {
        m_drive->resolveRelations();
    }
    return windows;
}

bool CUpperMainShaftMGR::doReadConfiguration()
{
    CBasicSubSystemMGR::doReadConfiguration();
    // Both are read whatever the other gives, so each reports its own faults.
    const bool drive = m_drive == nullptr || m_drive->readConfiguration();
    const bool windows = m_windows == nullptr || m_windows->readConfiguration();
    return drive && windows;
}

void CUpperMainShaftMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    if (m_drive != nullptr) {
        m_drive->initialize(token);
    }
    if (m_windows != nullptr) {
        m_windows->initialize(token);
    }
    if (m_positionController != nullptr) {
        m_positionController->initialize();
    }
    if (m_drive != nullptr) {
        TCSI_ASSERT_AT(m_drive->startBehavior(), 81);
    }
    m_parameters = std::make_unique<PARI::CPublicParamSetPacker>("UMS");
    m_parameters->load();
}

void CUpperMainShaftMGR::doTerminate()
{
    m_positionController.reset();
    m_drive.reset();
    m_windows.reset();
    m_parameters.reset();
    CBasicSubSystemMGR::doTerminate();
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
