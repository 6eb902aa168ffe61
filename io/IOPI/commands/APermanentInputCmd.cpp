#include "io/IOPI/commands/APermanentInputCmd.h"

#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "io/IOPI/points/ISpeedMeasuring.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/TCSI/TraceLevels.h"

#include <algorithm>
#include <string>

namespace IOPI {

namespace {

constexpr const char* kNoFreeTimerText =
    "No free message timer for the polls: the timers that scripts may take all run; input ";

} // namespace

// The cyclic timer of the polls, bound to the thread that makes it.
class APermanentInputCmd::CPollTimer : public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    explicit CPollTimer(APermanentInputCmd& owner) : m_owner(owner) {}
    // Stops the timer before the bases' destructors run: until then the timer thread can reach
    // a running timer's receiver.
    ~CPollTimer() override { stopTimer(); }
    CPollTimer(const CPollTimer&) = delete;
    CPollTimer& operator=(const CPollTimer&) = delete;

    void onTimeout(MSGI::CMsgTimer*) override { m_owner.poll(); }

private:
    APermanentInputCmd& m_owner;
};

APermanentInputCmd::APermanentInputCmd() = default;

APermanentInputCmd::~APermanentInputCmd() = default;

void APermanentInputCmd::doExecute()
{
    if (m_running) {
        notifySuccessful();
        return;
    }
    if (m_timer == nullptr) {
        m_timer = std::make_unique<CPollTimer>(*this);
    }
    m_running = true;
    if (!readFirst()) {
        // Idle again: a later run must not report polls that never happen (see NOTE 1).
        m_running = false;
        notifyFailed("Invalid IOP-Input " + m_name + " or failed to read");
        return;
    }
    std::int32_t periodMs = 0;
    if (!resolvePeriod(periodMs)) {
        m_running = false;
        notifyFailed();
        return;
    }
    if (!restartPolls(periodMs)) {
        // The timers that scripts may take all run (scripts decide how many poll at once).
        if (CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false)) {
            variables->removeObserver(this);
        }
        m_running = false;
        notifyFailed(std::string(kNoFreeTimerText) + m_name);
        return;
    }
    notifySuccessful();
}

bool APermanentInputCmd::resolvePeriod(std::int32_t& periodMs)
{
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    switch (readNumberOrVariable(m_pollingTimeMs, periodMs)) {
    case NumberSource::eVariable:
        variables->addObserver(this);
        return true;
    case NumberSource::eLiteral:
        return true;
    case NumberSource::eNone:
        break;
    }
    trace("PollingTimeMs-Variable: " + m_pollingTimeMs + " not defined!", TCSI::kTraceError);
    return false;
}

bool APermanentInputCmd::restartPolls(std::int32_t periodMs)
{
    m_timer->stopTimer();
    if (periodMs <= 0) {
        return true;
    }
    // A script's period longer than a message timer runs polls at that longest one instead of
    // stopping the program.
    const std::uint32_t longest =
        MSGI::CMsgTimerTable::instance().getLongestTimeMs(MSGI::CMsgTimerTable::Longest::wholeTicks);
    return m_timer->tryStartCyclicTimer(std::min(static_cast<std::uint32_t>(periodMs), longest),
                                        MSGI::CMsgTimer::CMsgTimerReceiver::Requester::outside);
}

void APermanentInputCmd::variableChanged(const std::string& name, double)
{
    if (!m_running || name != m_pollingTimeMs || m_timer == nullptr) {
        return;
    }
    // The context's whole number of the new value: truncated toward zero, the low 32 bits when
    // it does not fit.
    std::int32_t periodMs = 0;
    if (readVariable(name, periodMs) && !restartPolls(periodMs)) {
        // The polls stand until the next change of the variable finds a free timer.
        trace(std::string(kNoFreeTimerText) + m_name, TCSI::kTraceError);
    }
}

void APermanentInputCmd::onTerminate()
{
    if (getSession() != nullptr) {
        if (CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false)) {
            variables->removeObserver(this);
        }
    }
    if (m_timer != nullptr) {
        m_timer->stopTimer();
    }
    m_running = false;
}

void APermanentInputCmd::findInput(bool takeSpeed)
{
    if (m_digitalInput != nullptr || m_analogInput != nullptr || m_position != nullptr || m_speed != nullptr) {
        return;
    }
    IIOPoint* point = findRegisteredPoint(m_name);
    if ((m_digitalInput = IDigitalInput::fromIOPoint(point)) != nullptr) {
        checkAndOpen(m_digitalInput);
    } else if ((m_analogInput = IAnalogInput::fromIOPoint(point)) != nullptr) {
        checkAndOpen(m_analogInput);
    } else if ((m_position = IMachinePosition::fromIOPoint(point)) != nullptr) {
        checkAndOpen(m_position);
    } else if (takeSpeed && (m_speed = ISpeedMeasuring::fromIOPoint(point)) != nullptr) {
        checkAndOpen(m_speed);
    }
}

bool APermanentInputCmd::readInput(std::int32_t& value, int analogMode)
{
    if (m_digitalInput != nullptr) {
        return m_digitalInput->read(value);
    }
    if (m_analogInput != nullptr) {
        return m_analogInput->read(value, analogMode);
    }
    if (m_position != nullptr) {
        return m_position->getPosition(value);
    }
    if (m_speed != nullptr) {
        m_speed->getSpeed(value);
        return true;
    }
    return false;
}

void APermanentInputCmd::writeVariable(double value)
{
    getSession()->getVariableContext(true)->setVariable(m_variable, value);
}

} // namespace IOPI

// NOTE 1: a run whose first read fails (or whose period is no number) has set up no polling. Left
// running, the command would answer every later run with success at once, without ever reading
// the input, until it was terminated; so a failed run leaves it idle and the next run starts
// afresh. The sum of the tying command is kept either way.
