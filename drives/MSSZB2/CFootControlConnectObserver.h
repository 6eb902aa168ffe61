#pragma once
// Polls the digital input that is on while a foot control is plugged in and tells the sensor on
// every report, also when nothing changed. Thread: the sensor's. Owned by the sensor.
#include "drives/MSSZB2/CManualSpeedSensor.h"
#include "io/UHDI/IInputPollerCB.h"

#include <cstdint>
#include <memory>
#include <string>

namespace IOPI {
class IDigitalInput;
}
namespace UHD {
class CDigitalInputPoller;
}

namespace MSSZB2 {

class CManualSpeedSensor::CFootControlConnectObserver : public UHDI::IInputPollerCB {
public:
    CFootControlConnectObserver(CManualSpeedSensor* owner, FwThread* thread);
    ~CFootControlConnectObserver() override;

    // Looks the point up and opens it; false (Error trace) when it is missing or no digital input.
    bool setIOPoint(const std::string& name);
    void setPollingRate(std::uint32_t ms) { m_pollingRate = ms; }
    // Makes the poller and prepares it with the token; reads the input once into isConnected
    // without telling the sensor.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    void deinitialize(const SYMI::CConfirmationTokenPtr& token);
    void activate();
    void deactivate();

    void onInputChanged(std::int32_t value) override;

    bool isConnected() const { return m_connected; }

private:
    bool m_connected = false;
    std::uint32_t m_pollingRate = 0;
    FwThread* m_thread;
    std::unique_ptr<UHD::CDigitalInputPoller> m_poller;
    CManualSpeedSensor* m_owner;
    IOPI::IDigitalInput* m_input = nullptr;
};

} // namespace MSSZB2
