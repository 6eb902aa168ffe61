/*
 * Turns a polled digital input into the sensor's knowledge of whether a foot control is connected.
 * setIOPoint has to succeed before initialize, which builds the poller that activate and
 * deactivate assert on. From then on the poller's reports arrive in onInputChanged, which stores
 * the state and hands it to the owner.
 */
#include "drives/MSSZB2/CFootControlConnectObserver.h"

#include "drives/MSSZB2/MssTrace.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/UHD/CDigitalInputPoller.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSSZB2 {

CManualSpeedSensor::CFootControlConnectObserver::CFootControlConnectObserver(CManualSpeedSensor* owner,
                                                                             FwThread* thread)
    : m_thread(thread), m_owner(owner)
{
}

CManualSpeedSensor::CFootControlConnectObserver::~CFootControlConnectObserver() = default;

bool CManualSpeedSensor::CFootControlConnectObserver::setIOPoint(const std::string& name)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(points != nullptr);
    m_input = points->isRegistered(name) ? IOPI::IDigitalInput::fromIOPoint(points->getIOPoint(name)) : nullptr;
    if (m_input == nullptr) {
        g_trace.line(TCSI::kTraceError, "IOPointFCConnect \"" + name + "\" is no registered digital input");
        return false;
    }
    static_cast<void>(m_input->open());
    return true;
}

void CManualSpeedSensor::CFootControlConnectObserver::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    TCSI_ASSERT(m_input != nullptr);
    m_poller = std::make_unique<UHD::CDigitalInputPoller>(m_pollingRate, this, m_input, m_thread);
    m_poller->initialize(token);
    std::int32_t value = 0;
    // A failed read leaves m_connected as it was, which is false on a new observer.
    if (m_input->read(value)) {
        m_connected = value != 0;
    }
}

void CManualSpeedSensor::CFootControlConnectObserver::deinitialize(const SYMI::CConfirmationTokenPtr& token)
{
    // Does nothing when initialize never ran or the poller's behavior is not started.
    if (m_poller != nullptr && m_poller->isBehaviorStarted()) {
        m_poller->deinitialize(token);
    }
}

void CManualSpeedSensor::CFootControlConnectObserver::activate()
{
    TCSI_ASSERT(m_poller != nullptr);
    m_poller->start();
}

void CManualSpeedSensor::CFootControlConnectObserver::deactivate()
{
    TCSI_ASSERT(m_poller != nullptr);
    m_poller->stop();
}

void CManualSpeedSensor::CFootControlConnectObserver::onInputChanged(std::int32_t value)
{
    // Any value other than 0 counts as connected. It is stored before the call, so an owner that
    // asks isConnected from its handler gets the new state.
    m_connected = value != 0;
    m_owner->onFootControlConnected(m_connected);
}

} // namespace MSSZB2
