#include "drives/UMS/CUpperMainShaftMGR.h"

#include "drives/UMS/CWindowEncoderManager.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "parameters/PARI/CPublicParamSetPacker.h"

namespace UMS {

TCSI::CTraceObservable g_trace("UMS");

CUpperMainShaftMGR::CUpperMainShaftMGR() : CBasicSubSystemMGR({"UMS", 13}, g_trace) {}

CUpperMainShaftMGR::~CUpperMainShaftMGR() = default;

void CUpperMainShaftMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    m_windows = std::make_unique<CWindowEncoderManager>(THM::CThreadMGR::getCallingWorkerThread());
}

bool CUpperMainShaftMGR::doResolveRelations()
{
    CBasicSubSystemMGR::doResolveRelations();
    return m_windows == nullptr || m_windows->resolveRelations();
}

bool CUpperMainShaftMGR::doReadConfiguration()
{
    CBasicSubSystemMGR::doReadConfiguration();
    return m_windows == nullptr || m_windows->readConfiguration();
}

void CUpperMainShaftMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    if (m_windows != nullptr) {
        m_windows->initialize(token);
    }
    m_parameters = std::make_unique<PARI::CPublicParamSetPacker>("UMS");
    m_parameters->load();
}

void CUpperMainShaftMGR::doTerminate()
{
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
