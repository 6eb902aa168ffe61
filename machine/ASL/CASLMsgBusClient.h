#pragma once
// The stitch regulator's link to the UI's settings: switched into the stitch-regulator mode or the
// sensor-test mode by the mode tracker and out of either by leaveMode. So far it keeps which mode's
// subscriptions are in place; the subscriptions themselves (the change requests of the shot-mode
// and securing-stitch settings, the service-routine command on the message bus) grow here.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "framework/SYMI/CConfirmationToken.h"

class FwThread;

namespace ASL {

class CAslConfigurations;

class CASLMsgBusClient {
public:
    // A null configuration or thread is a fatal error.
    CASLMsgBusClient(CAslConfigurations* configuration, FwThread* thread);
    virtual ~CASLMsgBusClient() = default;
    CASLMsgBusClient(const CASLMsgBusClient&) = delete;
    CASLMsgBusClient& operator=(const CASLMsgBusClient&) = delete;

    // Each holds the token only while it runs: the step is confirmed when the caller lets go.
    virtual void enterStitchRegulatorMode(const SYMI::CConfirmationTokenPtr& token);
    virtual void enterTestSensorMode(const SYMI::CConfirmationTokenPtr& token);
    // Does nothing while no mode is active.
    virtual void leaveMode(const SYMI::CConfirmationTokenPtr& token);

    bool isModeActive() const { return m_modeActive; }
    bool isStitchRegulatorSubscribed() const { return m_stitchRegulatorSubscribed; }

private:
    CAslConfigurations* m_configuration;
    FwThread* m_thread;
    bool m_modeActive = false;
    // Set on entering the stitch-regulator mode and never cleared.
    bool m_stitchRegulatorSubscribed = false;
};

} // namespace ASL
