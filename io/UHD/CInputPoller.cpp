#include "io/UHD/CInputPoller.h"

#include "io/IOPI/points/IIOPoint.h"
#include "io/UHD/InputPollerEvents.h"
#include "io/UHD/UhdTrace.h"
#include "io/UHDI/IInputPollerCB.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/TCSI/assertionFailed.h"

#include <string>

namespace UHD {

CInputPoller::CInputPoller(std::uint32_t pollingRate, UHDI::IInputPollerCB* callback, IOPI::IIOPoint* input,
                           FwThread* thread)
    : FwReactive(thread), m_pollingRate(pollingRate), m_input(input), m_callback(callback),
      m_working(this, &m_root, {&CInputPoller::onWorking}), m_idle(this, &m_working, &m_root, {&CInputPoller::onIdle}),
      m_running(this, &m_working, &m_root,
                {&CInputPoller::onRunning, &CInputPoller::enterRunning, &CInputPoller::exitRunning}),
      m_deinitialized(this, &m_root, &m_root, {})
{
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(callback != nullptr);
    TCSI_ASSERT(input != nullptr);
    m_root.setDefault(&m_working);
    m_working.setDefault(&m_idle);
    setRootState(&m_root);
    // The timer's ticks arrive on the poller's thread, whichever thread built it.
    MSGI::IMsgReceiverThread::setThread(thread);
}

CInputPoller::~CInputPoller()
{
    TCSI_ASSERT(!isBehaviorStarted() || isDeinitialized());
}

void CInputPoller::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    bool ready = checkSettings();
    if (ready && !m_input->check()) {
        traceError("the input point's check failed");
        ready = false;
    }
    if (ready && !startBehavior()) {
        traceError("the statechart did not start");
        ready = false;
    }
    if (!ready && !token.isNull()) {
        token->reportFailure();
    }
}

void CInputPoller::start()
{
    post(new evUHDStart);
}

void CInputPoller::stop()
{
    post(new evUHDStop);
}

void CInputPoller::deinitialize(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evUHDDeinit(token));
}

void CInputPoller::onTimeout(MSGI::CMsgTimer*)
{
    const std::int32_t value = read();
    if (!isChange(m_value, value)) {
        return;
    }
    m_value = value;
    m_callback->onInputChanged(m_value);
}

bool CInputPoller::checkSettings()
{
    if (m_pollingRate == 0) {
        traceError("PollingRate 0 is refused");
        return false;
    }
    // See NOTE 1.
    const std::uint32_t longestMs =
        MSGI::CMsgTimerTable::instance().getLongestTimeMs(MSGI::CMsgTimerTable::Longest::taken);
    if (m_pollingRate > longestMs) {
        traceError(("PollingRate " + std::to_string(m_pollingRate) + " ms is refused: the message timers " +
                    "count up to " + std::to_string(longestMs) + " ms")
                       .c_str());
        return false;
    }
    return true;
}

void CInputPoller::traceError(const char* text) const
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, (std::string(getName()) + ": " + text).c_str());
    }
}

std::int32_t CInputPoller::onWorking(std::int32_t eventId)
{
    if (eventId != evUHDDeinit::kId) {
        return kNotConsumed;
    }
    FWK::changeState(&m_root, &m_deinitialized);
    return kConsumed;
}

std::int32_t CInputPoller::onIdle(std::int32_t eventId)
{
    if (eventId != evUHDStart::kId) {
        return kNotConsumed;
    }
    if (startPolling()) {
        FWK::changeState(&m_root, &m_running);
    }
    return kConsumed;
}

std::int32_t CInputPoller::onRunning(std::int32_t eventId)
{
    if (eventId != evUHDStop::kId) {
        return kNotConsumed;
    }
    FWK::changeState(&m_root, &m_idle);
    return kConsumed;
}

void CInputPoller::enterRunning()
{
    // The timer runs already (see onIdle); its first tick is handled only after this on the same
    // thread.
    m_input->open();
    m_value = read();
    m_callback->onInputChanged(m_value);
}

void CInputPoller::exitRunning()
{
    stopTimer();
    m_input->close();
}

bool CInputPoller::startPolling()
{
    if (!tryStartCyclicTimer(m_pollingRate)) {
        traceError("not started: every message timer of the process is taken");
        return false;
    }
    return true;
}

std::int32_t CInputPoller::read()
{
    std::int32_t value = 0;
    const bool read = readInput(value);
    TCSI_ASSERT(read);
    return value;
}

void CInputPoller::post(FwEvent* event)
{
    TCSI_ASSERT(send(event));
}

} // namespace UHD

// NOTE 1: the message timers count a period in whole ticks, at most kMaxTicks of them, and stop
// the program for a longer one. The PollingRate comes from the owner's configuration, so a
// period they cannot count is refused at initialisation with an Error trace instead. The whole
// PollingRate is the period: taking only its low 16 bits, as the machine did, would turn 65536 ms
// into the shortest period and 70000 ms into 4464 ms.
