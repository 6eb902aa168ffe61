#include "io/UHD/CStepperCmdTriggerUMSRestricted.h"

#include "drives/UMSI/CMsgUMSDriveState.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/UHD/IStepperCmd.h"
#include "io/UHD/UhdTrace.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <cstdint>

namespace UHD {

namespace {

std::int32_t limitedWindowTime(std::int32_t windowTimeUs)
{
    return std::min(windowTimeUs, CStepperCmdTriggerUMSRestricted::kMaxWindowTimeUs);
}

void traceOutOfWindow(const char* first, std::int64_t elapsedUs, const char* middle, const std::string& window)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, first, static_cast<std::int32_t>(std::min<std::int64_t>(elapsedUs, INT32_MAX)),
                     middle, window);
    }
}

} // namespace

CStepperCmdTriggerUMSRestricted::CStepperCmdTriggerUMSRestricted(const std::string& windowName)
    : m_windowName(windowName)
{
    if (!m_windowName.empty()) {
        registerWindow(m_windowName, 0);
    }
}

void CStepperCmdTriggerUMSRestricted::setMinWindowTime(std::uint32_t minTimeUs)
{
    if (minTimeUs == m_minWindowTimeUs) {
        return;
    }
    m_minWindowTimeUs = minTimeUs;
    sendMinWindowTime(std::max(m_minWindowTimeUs, m_requestedTimeUs));
}

void CStepperCmdTriggerUMSRestricted::sendMinWindowTime(std::uint32_t minTimeUs)
{
    CMsgUMSPositionSetMinWindowTimeSender::send(minTimeUs, m_windowName, true);
}

void CStepperCmdTriggerUMSRestricted::setWindow(const std::string& windowName)
{
    if (windowName == m_windowName) {
        return;
    }
    if (!m_nextWindowName.empty() && m_nextWindowName != windowName) {
        unregisterWindow(m_nextWindowName);
    }
    if (windowName == m_nextWindowName) {
        return;
    }
    m_nextWindowName = windowName;
    if (!m_nextWindowName.empty()) {
        m_nextInWindow = false;
        m_nextWindowTimeUs = 0;
        registerWindow(m_nextWindowName, m_minWindowTimeUs);
    }
}

bool CStepperCmdTriggerUMSRestricted::canTriggerNow()
{
    return m_inWindow && UMSI::CMsgUMSDriveState::getLastState() != UMSI::eUMSDrive_Positioning;
}

void CStepperCmdTriggerUMSRestricted::arm(IStepperCmd* command, IStepperCmdTriggerCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    TCSI_ASSERT(command != nullptr);
    m_requestedTimeUs = static_cast<std::uint32_t>(command->getMoveTimeUs());
    if (m_requestedTimeUs > 0 && m_requestedTimeUs > m_minWindowTimeUs) {
        sendMinWindowTime(m_requestedTimeUs);
    }
    if (canTriggerNow()) {
        start();
        callback->onTriggered();
        return;
    }
    m_armedCB = callback;
}

void CStepperCmdTriggerUMSRestricted::disarm()
{
    m_started = false;
    m_armedCB = nullptr;
    if (m_requestedTimeUs > 0) {
        if (m_requestedTimeUs > m_minWindowTimeUs) {
            sendMinWindowTime(m_minWindowTimeUs);
        }
        m_requestedTimeUs = 0;
    }
    if (!m_nextWindowName.empty()) {
        switchToNextWindow();
        m_inWindow = m_nextInWindow;
        m_windowTimeUs = m_nextWindowTimeUs;
    }
}

void CStepperCmdTriggerUMSRestricted::release(IStepperCmd*)
{
    if (!m_inWindow && m_started) {
        traceOutOfWindow("Stepper used ", elapsedSinceStartUs(), " us and finished out of Window: ", m_windowName);
    }
    if (m_probeOutput != nullptr && m_started) {
        m_probeOutput->setValue(0);
    }
    disarm();
}

void CStepperCmdTriggerUMSRestricted::onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message)
{
    const std::string& name = message->getWindowName();
    if (!m_nextWindowName.empty() && name == m_nextWindowName) {
        if (m_armedCB == nullptr && !m_started) {
            switchToNextWindow();
        } else {
            m_nextInWindow = message->isInWindow();
            if (message->getWindowTimeUs() >= 0) {
                m_nextWindowTimeUs = limitedWindowTime(message->getWindowTimeUs());
            }
        }
    }
    if (name != m_windowName) {
        return;
    }
    if (message->getWindowTimeUs() >= 0) {
        m_windowTimeUs = limitedWindowTime(message->getWindowTimeUs());
    }
    m_inWindow = message->isInWindow();
    if (m_inWindow && m_armedCB != nullptr) {
        start();
        if (m_probeOutput != nullptr) {
            m_probeOutput->setValue(1);
        }
        IStepperCmdTriggerCB* callback = m_armedCB;
        m_armedCB = nullptr;
        callback->onTriggered();
    } else if (!m_inWindow && m_started) {
        traceOutOfWindow("Stepper is still moving since ", elapsedSinceStartUs(),
                         " us BUT window has been left! Window: ", name);
    }
}

void CStepperCmdTriggerUMSRestricted::start()
{
    m_started = true;
    OSSI::getTimeStamp(m_startTime);
}

std::int64_t CStepperCmdTriggerUMSRestricted::elapsedSinceStartUs() const
{
    std::int64_t now = 0;
    OSSI::getTimeStamp(now);
    return OSSI::getElapsedMicroseconds(m_startTime, now);
}

void CStepperCmdTriggerUMSRestricted::switchToNextWindow()
{
    // An empty name would leave every window, the next one too.
    if (!m_windowName.empty()) {
        unregisterWindow(m_windowName);
    }
    m_windowName = m_nextWindowName;
    m_nextWindowName.clear();
}

} // namespace UHD
