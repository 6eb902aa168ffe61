/*
 * Carries edge crossings of one encoder position from the position source's context over to the
 * drive's thread and times them on the way. onEdge stamps an event and sends it; consumeEvent
 * later passes the crossing to the attached windows and measures the delay against that stamp. The
 * two sides share the preallocated events, whose claim tells whether one is still under way, and
 * the manager's count of pending reports. Each onReportPosted is paired with one onReportHandled,
 * in onEdge if the send fails, otherwise in consumeEvent.
 */
#include "drives/UMS/CEncoder2Window.h"

#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/UmsTrace.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace UMS {

namespace {

// Reports that took longer than this to handle, or to arrive, are traced (µs).
constexpr std::int64_t kEdgeTimeTraceUs = 1000;

// The first negative delay in the process is an Error, later ones Warnings.
std::atomic<bool> g_negativeDelaySeen{false};

} // namespace

CWindowEncoderManager::CEncoder2Window::CEncoder2Window(CWindowEncoderManager* manager, std::uint32_t position,
                                                        FwThread* thread)
    : FwReactive(thread), m_forward(this, static_cast<std::int32_t>(position), true),
      m_backward(this, static_cast<std::int32_t>(position), false), m_position(position), m_manager(manager)
{
    TCSI_ASSERT(thread != nullptr && thread != FwDefaultThread::instance(false));
}

CWindowEncoderManager::CEncoder2Window::~CEncoder2Window() = default;

void CWindowEncoderManager::CEncoder2Window::onEdge(bool forward)
{
    std::int64_t now = 0;
    OSSI::getTimeStamp(now);
    evUMSEncoder& kept = forward ? m_forward : m_backward;
    // Counted before the send, because the drive's thread may handle the event before send
    // returns; counted afterwards, the report could be handled before it was posted.
    m_manager->onReportPosted();
    if (kept.claim()) {
        kept.setTimeStamp(now);
        if (!send(&kept)) {
            kept.release();
            m_manager->onReportHandled();
        }
        return;
    }
    // The kept event of this direction is still under way, so a second crossing gets an event of
    // its own; overwriting the stamp of the first would falsify its delay.
    auto* spare = new evUMSEncoder(this, static_cast<std::int32_t>(m_position), forward, false);
    spare->setTimeStamp(now);
    if (!send(spare)) {
        spare->freeEvent();
        m_manager->onReportHandled();
    }
}

std::int32_t CWindowEncoderManager::CEncoder2Window::consumeEvent(FwEvent* event)
{
    if (event->getId() != evUMSEncoder::kId) {
        return kNotConsumed;
    }
    auto& crossing = static_cast<evUMSEncoder&>(*event);
    std::int64_t begin = 0;
    OSSI::getTimeStamp(begin);
    if (m_probeOutput != nullptr) {
        m_probeOutput->setValue(1);
    }
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.line(TCSI::kTraceInfo, "consumeEvent on Edge " + std::to_string(m_position) +
                                           " direction: " + std::to_string(crossing.isForward() ? 1 : 0));
    }
    // Before synchronisation the crossing is dropped for the windows, but the steps below still
    // run, so the event becomes free again and the pending count stays balanced.
    if (m_manager->isSynchronized()) {
        // By index with the count read at every step: a window may detach itself on the way.
        for (std::size_t i = 0; i < m_attached.size(); ++i) {
            m_attached[i]->onEncoder(m_position, crossing.isForward());
        }
    }
    std::int64_t end = 0;
    OSSI::getTimeStamp(end);
    traceTimes(crossing, begin, end);
    if (m_probeOutput != nullptr) {
        m_probeOutput->setValue(0);
    }
    // From here on onEdge may claim and restamp the event, so traceTimes has to read the stamp
    // before this.
    if (crossing.isKept()) {
        crossing.release();
    }
    // Last: the windows' reactions (the stop in a window among them) are done once the report is
    // no longer pending.
    m_manager->onReportHandled();
    return kConsumed;
}

void CWindowEncoderManager::CEncoder2Window::traceTimes(const evUMSEncoder& event, std::int64_t begin,
                                                        std::int64_t end) const
{
    // The handling time covers the probe output, the trace line and all window reactions. The
    // limit itself is still quiet: 1000 us is not traced, 1001 us is.
    const std::int64_t consumeTime = OSSI::getElapsedMicroseconds(begin, end);
    const std::int64_t sendDelay = OSSI::getElapsedMicroseconds(event.getTimeStamp(), begin);
    if (consumeTime > kEdgeTimeTraceUs) {
        g_trace.line(TCSI::kTraceInfo,
                     " Delay on CWindow2Encoder::consumeEvent: " + std::to_string(consumeTime) + " us");
    }
    if (sendDelay > kEdgeTimeTraceUs) {
        g_trace.line(TCSI::kTraceInfo, " Delay on CWindow2Encoder::sendEvent: " + std::to_string(sendDelay) +
                                           " us. Pos: " + std::to_string(m_position));
    }
    if (sendDelay < 0) {
        // The exchange reads and sets the flag in one step, so only one reactor gets the Error
        // even if several threads come here at once.
        const bool first = !g_negativeDelaySeen.exchange(true);
        g_trace.line(first ? TCSI::kTraceError : TCSI::kTraceWarning, " Fehler bei der Berechnung " +
                                                                          std::to_string(sendDelay) +
                                                                          " us. Pos: " + std::to_string(m_position));
    }
}

// Entries are not checked for duplicates: a window attached twice is told twice per crossing and
// needs two detaches before its last entry is gone. The edge is registered with the manager only
// on the change from no entry to one, so further windows share that registration.
void CWindowEncoderManager::CEncoder2Window::attachWindow(CManager2Encoder* window, bool add)
{
    if (add) {
        if (m_attached.empty()) {
            m_interruptEnabled = true;
            m_manager->registerInterrupt(m_position);
        }
        m_attached.push_back(window);
        return;
    }
    auto found = std::find(m_attached.begin(), m_attached.end(), window);
    if (found != m_attached.end()) {
        m_attached.erase(found);
    }
    if (m_attached.empty()) {
        m_interruptEnabled = false;
        m_manager->unregisterInterrupt(m_position);
    }
}

} // namespace UMS
