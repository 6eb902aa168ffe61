#include "drives/USSZB2/CUpperShaftSecurityMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/TWD/CThreadWatchDog.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace USSZB2 {

TCSI::CTraceObservable g_trace("USS");

namespace {
// The watchdog supervises the working threads whose OS priority is at most this, taken as an
// unsigned number: those at normal priority.
constexpr std::uint32_t kWatchDogPriorityLimit = 0;
} // namespace

CUpperShaftSecurityMGR::CUpperShaftSecurityMGR() : CBasicSubSystemMGR({"USS", 11}, g_trace) {}

CUpperShaftSecurityMGR::~CUpperShaftSecurityMGR() = default;

void CUpperShaftSecurityMGR::setInstance(CUpperShaftSecurityMGR* manager)
{
    SYMI::CManagerSingleton<CUpperShaftSecurityMGR>::setInstance(manager);
}

CUpperShaftSecurityMGR* CUpperShaftSecurityMGR::getInstance()
{
    return SYMI::CManagerSingleton<CUpperShaftSecurityMGR>::getInstance();
}

void CUpperShaftSecurityMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    m_watchDog = std::make_unique<TWD::CThreadWatchDog>(getThread());
    m_watchDog->createParasites(kWatchDogDeadlineMs, kWatchDogPriorityLimit, token);
}

void CUpperShaftSecurityMGR::doPrepareTerminate(Token token)
{
    if (m_watchDog != nullptr) {
        m_watchDog->stopAll(token);
    }
}

void CUpperShaftSecurityMGR::doTerminate()
{
    traceStep("::doTerminate");
    m_watchDog.reset();
}

} // namespace USSZB2
