#include "drives/UMS/CBrakeObserver.h"

#include "drives/UMS/DriveTrace.h"
#include "messaging/EXMI/CKVD_MainDriveBlocked.h"
#include "messaging/EXMI/IExmMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace UMS {

CDrive::CBrakeObserver::CBrakeObserver(FwThread* thread)
    : m_brakeTime("BrakeTime (ms/ObsTime)", g_brakeObserverTrace, 0)
{
    // The window of the default "ObservingTimeS" until a configuration is read (the members are
    // initialised in their order of declaration, the buckets before the time they are sized by).
    resizeWindow();
    MSGI::IMsgReceiverThread::setThread(thread);
    startCyclicTimer(kObservationTickMs);
}

CDrive::CBrakeObserver::~CBrakeObserver()
{
    stopTimer();
}

void CDrive::CBrakeObserver::addBrakeTime(std::int32_t ms)
{
    m_buckets[static_cast<std::size_t>(m_currentBucket)] += ms;
}

void CDrive::CBrakeObserver::onTimeout(MSGI::CMsgTimer*)
{
    const std::int32_t sum = std::accumulate(m_buckets.begin(), m_buckets.end(), 0);
    m_brakeTime.setValue(sum);
    if (m_currentBucket == static_cast<std::int32_t>(m_buckets.size()) - 1) {
        m_currentBucket = 0;
        g_brakeObserverTrace.line(TCSI::kTraceInfo,
                                  "BrakeTime: " + std::to_string(sum) + ", " + std::to_string(m_observingTimeS));
    } else {
        ++m_currentBucket;
    }
    m_buckets[static_cast<std::size_t>(m_currentBucket)] = 0;
    if (sum <= m_maxBrakeTimeMs) {
        m_overheated = false;
    } else if (!m_overheated) {
        m_overheated = true;
        reportOverheat();
    }
}

void CDrive::CBrakeObserver::onMsgUMSDriveState(UMSI::CMsgUMSDriveState*)
{
    if (m_overheated) {
        reportOverheat();
    }
}

void CDrive::CBrakeObserver::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MaxBrakeTimeMs", m_maxBrakeTimeMs);
    SERI::addSimple(context, "ObservingTimeS", m_observingTimeS);
    SERI::addSimple(context, "Log", m_log);
}

SERI::IInputStreamer& CDrive::CBrakeObserver::readFrom(SERI::IInputStreamer& streamer)
{
    IComplexType::readFrom(streamer);
    resizeWindow();
    return streamer;
}

void CDrive::CBrakeObserver::resizeWindow()
{
    // See NOTE 1.
    const std::int32_t length = std::clamp(m_observingTimeS, 1, kMaxObservingTimeS);
    if (length != m_observingTimeS) {
        g_brakeObserverTrace.line(TCSI::kTraceError, "ObservingTimeS " + std::to_string(m_observingTimeS) +
                                                         " out of 1.." + std::to_string(kMaxObservingTimeS) +
                                                         ": observing " + std::to_string(length) + " s");
    }
    m_buckets.assign(static_cast<std::size_t>(length), 0);
    m_currentBucket = 0;
}

void CDrive::CBrakeObserver::reportOverheat()
{
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_MainDriveBlocked("Brake OverHeat"));
    }
    g_brakeObserverTrace.line(TCSI::kTraceError, "Main Motor Blocked: Brake Overheat");
}

} // namespace UMS

// NOTE 1: the window is as many one-second buckets as "ObservingTimeS" says, so that the sum
// never reads past them; a value below 1 or beyond a day is out of what the observer can mean
// and is bounded (with an Error trace). Reading a configuration starts the window afresh.
