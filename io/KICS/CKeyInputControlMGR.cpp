/*
 * Takes the key input control through its manager's life cycle: made in the create step, started
 * once the bus is known to exist, and ended by two events. The order of those events matters,
 * because the listening control does not consume the terminate event; it must have left the bus
 * first. A missing control is a reported failure when initialising but an assertion in both
 * termination steps.
 */
#include "io/KICS/CKeyInputControlMGR.h"

#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "io/KICS/CKeyInputControl.h"
#include "io/KICS/KicsEvents.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

namespace KICS {

TCSI::CTraceObservable g_trace("KICS");

CKeyInputControlMGR::CKeyInputControlMGR() : CBasicSubSystemMGR({"KIC", 11}, g_trace)
{
    setVersion("KICS", 1, 2, 3);
}

CKeyInputControlMGR::~CKeyInputControlMGR()
{
    // The control's destructor takes it off the bus, while this manager is still published.
    m_control.reset();
    SYMI::CManagerSingleton<KICI::IKeyInputControlMGR>::clearInstanceIf(this);
}

void CKeyInputControlMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_control = std::make_unique<CKeyInputControl>(getThread());
}

bool CKeyInputControlMGR::doResolveRelations()
{
    traceStep("::doResolveRelations");
    MSBI::IMsgBusMGR* busManager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    return busManager != nullptr && busManager->getMsgBus() != nullptr;
}

void CKeyInputControlMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    // Starting enters the listening state, which subscribes at the bus at once, so the relations
    // must be resolved before.
    if (m_control == nullptr || !m_control->startBehavior()) {
        token->reportFailure();
    }
}

void CKeyInputControlMGR::doPrepareTerminate(Token)
{
    traceStep("::doPrepareTerminate");
    TCSI_ASSERT(m_control != nullptr);
    TCSI_ASSERT(m_control->send(new evKICSPrepareTerminate));
}

void CKeyInputControlMGR::doTerminate()
{
    traceStep("::doTerminate");
    TCSI_ASSERT(m_control != nullptr);
    TCSI_ASSERT(m_control->send(new evKICSTerminate));
}

KICI::IKeyInputControl* CKeyInputControlMGR::getKeyInputControl()
{
    return m_control.get();
}

} // namespace KICS
