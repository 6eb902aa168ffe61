#pragma once
// The stitch regulator's link to the settings of the user interface. In the stitch-regulator mode
// it takes the change requests of ZRL_SHOTMODE_IS_ENABLED (102) and ZRL_INSERT_SECURING_STITCHES
// (292), which no parameter set holds, and applies them to the sewing statechart and the
// sensor-data command; it announces the shot-mode setting when asked and withdraws it when the
// mode is left. In the sensor-test mode it takes the service-routine command of the message bus
// (bus message 7) and starts the sensor test in the main statechart. The mode tracker switches it
// into and out of the modes.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "framework/SYMI/CConfirmationToken.h"
#include "messaging/MSBI/CMsgBusClient.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>

class FwThread;

namespace ASL {

class CASL;
class CAslConfigurations;
class CGetSensorData;
class CSewWithZrl;

class CASLMsgBusClient : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                         public MSBI::CMsgBusClient,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr std::uint16_t kShotModeId = 102;         // ZRL_SHOTMODE_IS_ENABLED
    static constexpr std::uint16_t kSecuringStitchesId = 292; // ZRL_INSERT_SECURING_STITCHES
    static constexpr std::int32_t kBusPriority = 0;

    // Build it on the thread it runs on: its receivers bind to the building thread. A null
    // configuration or thread is a fatal error.
    CASLMsgBusClient(CAslConfigurations* configuration, FwThread* thread);
    // Leaves the bus before its parts go.
    ~CASLMsgBusClient() override;

    // Starts the bus client's statechart; a failed start is reported on the token.
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using MSBI::CMsgBusClient::startBehavior;
    // There is a message bus to subscribe at.
    static bool isBusAvailable();

    // Each holds the token only while it runs: the step is confirmed when the caller lets go.
    // Subscribes to the change requests of 102 and 292.
    virtual void enterStitchRegulatorMode(const SYMI::CConfirmationTokenPtr& token);
    // Subscribes at the message bus for the service-routine command.
    virtual void enterTestSensorMode(const SYMI::CConfirmationTokenPtr& token);
    // Withdraws the shot-mode announcement and undoes the subscriptions; does nothing while no
    // mode is active.
    virtual void leaveMode(const SYMI::CConfirmationTokenPtr& token);
    // Announces the sewing statechart's shot mode as parameter 102 and sets it into the sewing
    // statechart and the sensor-data command.
    void publishShotMode();

    // Bound once by the main statechart, not owned.
    void setMainStatechart(CASL* mainStatechart) { m_mainStatechart = mainStatechart; }
    void setSensorData(CGetSensorData* sensorData) { m_sensorData = sensorData; }
    void setSewWithZrl(CSewWithZrl* sewWithZrl) { m_sewWithZrl = sewWithZrl; }

    bool isModeActive() const { return m_modeActive; }
    bool isStitchRegulatorSubscribed() const { return m_stitchRegulatorSubscribed; }
    bool isShotModeAnnounced() const { return m_shotModeAnnounced; }

    // Change requests of 102 and 292 (see NOTE 1 in the .cpp).
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override;
    // Subscribed to nothing: the settings are the client's own.
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*) override {}
    // The service-routine command, whatever it says, starts the sensor test.
    void onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) override;
    const char* getHandlerName() const override { return "ASL"; }

private:
    void registerChangeRequests(bool subscribe);
    void announce(const PARI::ParameterConstPtr& parameter);
    CSewWithZrl& sewWithZrl() const;
    CGetSensorData& sensorData() const;

    CAslConfigurations* m_configuration;
    CASL* m_mainStatechart = nullptr;
    CGetSensorData* m_sensorData = nullptr;
    CSewWithZrl* m_sewWithZrl = nullptr;
    bool m_modeActive = false;
    // Set on entering the stitch-regulator mode and never cleared.
    bool m_stitchRegulatorSubscribed = false;
    bool m_shotModeAnnounced = false;
};

} // namespace ASL
