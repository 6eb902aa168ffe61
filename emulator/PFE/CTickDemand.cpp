#include "emulator/PFE/CTickDemand.h"

namespace PFE {

CTickDemand& CTickDemand::instance()
{
    static CTickDemand demand;
    return demand;
}

void CTickDemand::bind(const Control& control)
{
    std::lock_guard lock(m_controlMutex);
    m_control = control.start != nullptr ? control : Control{};
    m_resting.store(false);
}

void CTickDemand::beginTick()
{
    m_kept.store(false, std::memory_order_relaxed);
    m_requestsAtBegin = m_requests.load();
}

bool CTickDemand::endTick()
{
    if (m_control.stop == nullptr || m_kept.load(std::memory_order_relaxed) || m_requests.load() != m_requestsAtBegin) {
        return true;
    }
    // See NOTE 1 in the header.
    m_control.stop(m_control.ticker);
    m_resting.store(true);
    if (m_requests.load() != m_requestsAtBegin && m_resting.exchange(false)) {
        m_control.start(m_control.ticker);
        return true;
    }
    return false;
}

void CTickDemand::request()
{
    m_requests.fetch_add(1);
    if (!m_resting.load()) {
        return;
    }
    std::lock_guard lock(m_controlMutex);
    if (m_control.start != nullptr && m_resting.exchange(false)) {
        m_control.start(m_control.ticker);
    }
}

} // namespace PFE
