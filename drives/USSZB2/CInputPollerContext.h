#pragma once
// One input of the safety circuit: owns the input's poller (every 20 ms) and hands each reported
// value to the circuit. An input that is not registered gets no poller and keeps the value 1.
// Thread: the circuit's. Owned by the circuit.
#include "framework/SYMI/CConfirmationToken.h"
#include "io/UHDI/IInputPollerCB.h"

#include <cstdint>
#include <memory>
#include <string>

class FwThread;

namespace UHD {
class CDigitalInputPoller;
}

namespace USSZB2 {

class CUpperShaftSecurity;

class CInputPollerContext : public UHDI::IInputPollerCB {
public:
    static constexpr std::uint32_t kPeriodMs = 20;

    CInputPollerContext(std::string name, FwThread* thread, CUpperShaftSecurity* owner);
    ~CInputPollerContext() override;

    // Makes and prepares the poller when the point is registered (a Warning when it is not); a
    // registered point that is no digital input is a fatal error.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    void start();
    void deinitialize(const SYMI::CConfirmationTokenPtr& token);

    void onInputChanged(std::int32_t value) override;

    const std::string& getPointName() const { return m_name; }
    std::int32_t getValue() const { return m_value; }
    bool hasPoller() const { return m_poller != nullptr; }

private:
    std::string m_name;
    FwThread* m_thread;
    std::uint32_t m_period = kPeriodMs;
    std::int32_t m_value = 1;
    std::unique_ptr<UHD::CDigitalInputPoller> m_poller;
    CUpperShaftSecurity* m_owner;
};

} // namespace USSZB2
