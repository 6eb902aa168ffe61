#include "io/PDOZB2/CPowerDownObserverMGR.h"

#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "io/PDOZB2/CPowerDownObserver.h"
#include "io/PDOZB2/PdoTrace.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PDOZB2 {

TCSI::CTraceObservable g_trace("PDOZB2", TCSI::kTraceFatalError);

CPowerDownObserverMGR::CPowerDownObserverMGR() : CBasicSubSystemMGR({"PDO", 0}, g_trace) {}

CPowerDownObserverMGR::~CPowerDownObserverMGR()
{
    SYMI::CManagerSingleton<PDOI::IPowerDownObserverMGR>::clearInstanceIf(this);
}

void CPowerDownObserverMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_observer = std::make_unique<CPowerDownObserver>(getThread());
}

void CPowerDownObserverMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    TCSI_ASSERT(m_observer != nullptr);
    m_observer->initialize(token);
}

void CPowerDownObserverMGR::doPrepareTerminate(Token token)
{
    traceStep("::doPrepareTerminate");
    TCSI_ASSERT(m_observer != nullptr);
    m_observer->deinitialize(token);
}

void CPowerDownObserverMGR::doTerminate()
{
    traceStep("::doTerminate");
    m_observer.reset();
}

PDOI::IPowerDownObserver* CPowerDownObserverMGR::getPowerDownObserver()
{
    return m_observer.get();
}

} // namespace PDOZB2
