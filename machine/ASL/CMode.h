#pragma once
// Remembers which run mode of the stitch regulator the machine is in: the stitch-regulator mode,
// the sensor-test mode, between modes, or prepared for termination. On the way into and out of a
// mode it switches the bus client's subscriptions, and it answers getMode through IModeCB. Every
// operation only posts an event to itself; a dropped event still releases its token.
// Thread: the stitch regulator's; the operations may be called from any thread. Owned by the
// stitch-regulator manager.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"

#include <cstdint>
#include <memory>

namespace ASL {

class CASLMsgBusClient;
class IModeCB;

class CMode : public FwReactive {
public:
    enum class State { modeChanging, stitchRegulatorMode, testZrlSensorMode, terminationPrepared };

    // A null thread is a fatal error.
    explicit CMode(FwThread* thread);
    ~CMode() override;

    // Starts in modeChanging; a failed start is traced and reported on the token.
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using FwReactive::startBehavior;
    void doEnterStitchRegulatorMode(const SYMI::CConfirmationTokenPtr& token);
    void doTestZrlSensor(const SYMI::CConfirmationTokenPtr& token);
    void doPrepareModeChange(const SYMI::CConfirmationTokenPtr& token);
    // Leaves a mode first (the change event is dropped when none is active), then terminates.
    void doPrepareTerminate(const SYMI::CConfirmationTokenPtr& token);
    // The callback hears the mode; a null callback is a fatal error when the event is handled.
    void getMode(IModeCB* callback);
    // Bound once by the main statechart, not owned.
    void setMsgBusClient(CASLMsgBusClient* client) { m_busClient = client; }

    // modeChanging also before the start.
    State getState() const;

private:
    class CStatechart;

    std::int32_t onEvent(std::int32_t eventId);
    void enterStitchRegulatorMode();
    void enterTestSensorMode();
    void leaveMode();
    void answerModeChanging();
    void answerStitchRegulatorMode();
    void answerTestZrlSensorMode();
    // The callback of the evASLGetMode being handled; a null one is a fatal error.
    IModeCB& callback() const;
    CASLMsgBusClient& busClient() const;
    // The confirmation token of the event being handled.
    template <class Event>
    const SYMI::CConfirmationTokenPtr& tokenOf() const;

    CASLMsgBusClient* m_busClient = nullptr;
    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace ASL
