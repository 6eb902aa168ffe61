#include "drives/USC/CUpperShaftControlMGR.h"

#include "drives/USC/CUpperShaftControlEMC.h"
#include "drives/USC/CUpperShaftControlQuindarel.h"
#include "drives/USC/CUpperShaftControlSWC.h"
#include "drives/USC/CUpperShaftControlZRL.h"
#include "drives/USC/UscTrace.h"
#include "drives/USCI/IUpperShaftControl.h"
#include "framework/BTI/CMutexGuard.h"

namespace USC {

TCSI::CTraceObservable g_trace("USC");

CUpperShaftControlMGR::CUpperShaftControlMGR() = default;

USCI::IUpperShaftControl* CUpperShaftControlMGR::createControl(std::int32_t controlType, FwThread* ownerThread)
{
    BTI::CMutexGuard guard(m_mutex);
    if (m_control != nullptr) {
        return nullptr;
    }
    USCI::IUpperShaftControl* control = newControl(controlType, ownerThread);
    if (control == nullptr) {
        return nullptr;
    }
    m_control = control;
    m_ownerThread = ownerThread;
    return control;
}

USCI::IUpperShaftControl* CUpperShaftControlMGR::getControl(FwThread* ownerThread)
{
    BTI::CMutexGuard guard(m_mutex);
    return ownerThread == m_ownerThread ? m_control : nullptr;
}

bool CUpperShaftControlMGR::releaseControl(FwThread* ownerThread)
{
    BTI::CMutexGuard guard(m_mutex);
    if (ownerThread != m_ownerThread) {
        return false;
    }
    USCI::IUpperShaftControl* control = m_control;
    m_control = nullptr;
    m_ownerThread = nullptr;
    delete control;
    return control != nullptr;
}

USCI::IUpperShaftControl* CUpperShaftControlMGR::newControl(std::int32_t controlType, FwThread* ownerThread)
{
    switch (controlType) {
    case kSewing:
        return new CUpperShaftControlSWC(ownerThread);
    case kEmbroidery:
        return new CUpperShaftControlEMC(ownerThread);
    case kQuindarel:
        return new CUpperShaftControlQuindarel(ownerThread);
    case kStitchRegulator:
        return new CUpperShaftControlZRL(ownerThread);
    default:
        return nullptr;
    }
}

} // namespace USC
