#include "drives/UMS/CUpperMainShaftMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "parameters/PARI/CPublicParamSetPacker.h"

namespace UMS {

TCSI::CTraceObservable g_trace("UMS");

CUpperMainShaftMGR::CUpperMainShaftMGR() : CBasicSubSystemMGR({"UMS", 13}, g_trace) {}

CUpperMainShaftMGR::~CUpperMainShaftMGR() = default;

void CUpperMainShaftMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    m_parameters = std::make_unique<PARI::CPublicParamSetPacker>("UMS");
    m_parameters->load();
}

void CUpperMainShaftMGR::doTerminate()
{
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
