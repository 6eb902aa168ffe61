#include "drives/UMS/CSyncLostObserver.h"

#include "drives/UMS/UmsTrace.h"
#include "framework/OSSI/IOSServiceMGR.h"

#include <string>

namespace UMS {

CWindowEncoderManager::CSyncLostObserver::CSyncLostObserver(CWindowEncoderManager* manager)
    : FwReactive(manager->getDriveThread()), m_lostEvent(this, 144, true), m_manager(manager)
{
}

CWindowEncoderManager::CSyncLostObserver::~CSyncLostObserver() = default;

void CWindowEncoderManager::CSyncLostObserver::onPositionReached(std::int32_t position, bool forward)
{
    std::int64_t now = 0;
    OSSI::getTimeStamp(now);
    if (m_lostEvent.claim()) {
        m_lostEvent.set(position, forward, now);
        send(&m_lostEvent);
        return;
    }
    auto* spare = new evUMSEncoder(this, position, forward, false);
    spare->setTimeStamp(now);
    send(spare);
}

void CWindowEncoderManager::CSyncLostObserver::onInterrupt()
{
    std::int32_t position = 0;
    if (!m_manager->getPosition(position)) {
        position = 0;
    }
    onPositionReached(position, m_manager->getAbDirection());
}

std::int32_t CWindowEncoderManager::CSyncLostObserver::consumeEvent(FwEvent* event)
{
    if (event->getId() != evUMSEncoder::kId) {
        return kNotConsumed;
    }
    auto& lost = static_cast<evUMSEncoder&>(*event);
    g_trace.line(TCSI::kTraceFatalError, "Sync Lost on Edge " + std::to_string(lost.getPosition()) + " Direction " +
                                             std::to_string(lost.isForward() ? 1 : 0));
    m_manager->raiseSyncError();
    if (lost.isKept()) {
        lost.release();
    }
    return kConsumed;
}

} // namespace UMS
