/*
 * Brings two sources of the shaft's synchronisation together in one call of the manager's onSync.
 * A callback of the position source goes through onPositionReached, which posts an event that
 * consumeEvent takes on the drive's thread. A polled 1 on "diSyncState" is taken by onTimeout
 * directly, without an event. Whichever path gets there first stops the cyclic timer.
 */
#include "drives/UMS/CSyncObserver.h"

#include "drives/UMS/UmsTrace.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"

#include <string>

namespace UMS {

CWindowEncoderManager::CSyncObserver::CSyncObserver(CWindowEncoderManager* manager)
    : FwReactive(manager->getDriveThread()), m_syncEvent(this, 144, true), m_manager(manager)
{
    std::int64_t now = 0;
    OSSI::getTimeStamp(now);
    m_syncEvent.setTimeStamp(now);
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->isRegistered("diSyncState")) {
        m_syncState = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("diSyncState"));
    }
    // Without the point no timer runs, and the synchronisation can come from the source's callback
    // alone.
    if (m_syncState != nullptr) {
        m_syncState->check();
        m_syncState->open();
        startCyclicTimer(kPollingMs);
    }
}

CWindowEncoderManager::CSyncObserver::~CSyncObserver()
{
    stopTimer();
}

void CWindowEncoderManager::CSyncObserver::onPositionReached(std::int32_t position, bool forward)
{
    std::int64_t now = 0;
    OSSI::getTimeStamp(now);
    // The member event can carry one report at a time. When it cannot be claimed, the report
    // travels in an event from the heap, so the one under way is not overwritten.
    if (m_syncEvent.claim()) {
        m_syncEvent.set(position, forward, now);
        send(&m_syncEvent);
        return;
    }
    auto* spare = new evUMSEncoder(this, position, forward, false);
    spare->setTimeStamp(now);
    send(spare);
}

void CWindowEncoderManager::CSyncObserver::onInterrupt()
{
    // An interrupt brings no position, so it is read here; an unreadable one is reported as 0
    // rather than dropping the synchronisation.
    std::int32_t position = 0;
    if (!m_manager->getPosition(position)) {
        position = 0;
    }
    onPositionReached(position, m_manager->getAbDirection());
}

std::int32_t CWindowEncoderManager::CSyncObserver::consumeEvent(FwEvent* event)
{
    if (event->getId() != evUMSEncoder::kId) {
        return kNotConsumed;
    }
    auto& sync = static_cast<evUMSEncoder&>(*event);
    g_trace.line(TCSI::kTraceInfo, "Sync Event on Edge " + std::to_string(sync.getPosition()) + " Direction " +
                                       std::to_string(sync.isForward() ? 1 : 0));
    if (m_syncSeen) {
        g_trace.line(TCSI::kTraceWarning, "Second Sync Event!");
    }
    m_syncSeen = true;
    m_manager->onSync(sync.getPosition(), sync.isForward());
    stopTimer();
    // Releasing the preallocated event lets the next report claim it again.
    if (sync.isKept()) {
        sync.release();
    }
    return kConsumed;
}

void CWindowEncoderManager::CSyncObserver::onTimeout(MSGI::CMsgTimer*)
{
    if (m_syncSeen || m_syncState == nullptr) {
        return;
    }
    std::int32_t value = 0;
    // A failed read counts as not synchronised: the timer runs on and the point is read again 20
    // ms later.
    if (!m_syncState->read(value) || value != 1) {
        return;
    }
    std::int32_t position = 0;
    if (!m_manager->getPosition(position)) {
        position = 0;
    }
    m_manager->onSync(position, m_manager->getDirection() > 0);
    stopTimer();
}

} // namespace UMS
