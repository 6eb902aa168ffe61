#pragma once
// Sewing with the stitch-regulator foot, one run at a time. It is a statechart and a foot command
// at once: the main statechart runs it on its top-level command runner, and from execute on it
// drives the main shaft by position-window orders, runs the foot's measurement commands on the
// second runner, sews the start stitches one by one in shot mode, sews actively or passively as
// the fabric moves or rests, stops by itself after the switch-off time, sews securing stitches,
// positions the needle and reports the run's end once. It also holds its part "SEW_WITH_ZRL" of
// the stitch-regulator configuration (class "ASL_CSewWithZrl").
// States: working (sewingStartStitch: zrlSewingIdle, sewingStartStitches, stopping; zrlSewing:
// startingMeasurement, sewingActive, sewingPassive, stopping; zrlStoppingSewing:
// sewingSecuringStitches, positioningNeedle, waitingForStopMeasurementExecution,
// disablingSecurityCircuit; ZRLSewingCancelled) and terminationPrepared.
// Thread: the stitch regulator's; build it there (its receivers bind to the building thread).
// Owned by the main statechart; one object, reused for every run.
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSResult.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "machine/ASL/CZrlCommand.h"
#include "machine/ASL/IZRLFootCB.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>

namespace ASL {

class CCommandRunner;
class CGetSensorData;
class CStartMeasurement;
class CStopMeasurement;

class CSewWithZrl : public FwReactive,
                    public CZrlCommand,
                    public IZRLFootCB,
                    public SERI::IComplexType,
                    public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender,
                    public UMSI::CMsgUMSResult::CMsgUMSResultReceiver,
                    public MSGI::CMsgTimer::CMsgTimerReceiver,
                    public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    enum class State {
        zrlSewingIdle,
        sewingStartStitches,
        startStitchStopping, // stopping of sewingStartStitch
        startingMeasurement,
        sewingActive,
        sewingPassive,
        stopping, // stopping of zrlSewing
        sewingSecuringStitches,
        positioningNeedle,
        waitingForStopMeasurementExecution,
        disablingSecurityCircuit,
        zrlSewingCancelled,
        terminationPrepared,
    };
    // The answer of the stop-measurement command.
    enum EStopResult : std::uint8_t { eStopNone = 0, eStopDone = 1, eStopFailed = 2, eStopTimeout = 3 };
    static constexpr std::uint16_t kNeedleStopPositionIsUpId = 260; // ZRL_NEEDLE_STOP_POSITION_IS_UP
    static constexpr std::uint16_t kInsertSecuringStitchesId = 292; // ZRL_INSERT_SECURING_STITCHES

    // A null thread is a fatal error. Reader and writer may be null: the object never uses them
    // itself.
    CSewWithZrl(CZRLReader* reader, CZRLWriter* writer, FwThread* thread);
    ~CSewWithZrl() override;

    // Configuration object.
    const char* getName() const override { return "ASL_CSewWithZrl"; }
    // "ZRL_SWITCH_OFF_TIME", "ZRL_NUMBER_OF_SECURING_STITCHES", "ZRL_SEW_SECURING_STITCH_SPEED",
    // each mandatory.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    // Milliseconds of passive sewing after which sewing stops.
    std::uint32_t getSwitchOffTime() const { return m_switchOffTime; }
    std::uint32_t getNumberOfSecuringStitches() const { return m_numberOfSecuringStitches; }
    // Revolutions per minute of every one-shot stitch.
    std::uint32_t getSecuringStitchSpeed() const { return m_securingStitchSpeed; }

    // Bound once by the main statechart, not owned.
    void setCommandRunner(CCommandRunner* runner) { m_runner = runner; }
    void setSensorData(CGetSensorData* sensorData) { m_sensorData = sensorData; }
    void setStartMeasurement(CStartMeasurement* command) { m_startMeasurement = command; }
    void setStopMeasurement(CStopMeasurement* command) { m_stopMeasurement = command; }

    // Settles in zrlSewingIdle; a failed start is reported on the token.
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using FwReactive::startBehavior;
    // The step completes when the posted event is freed.
    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);

    // Foot command: starts a run for the requester (a run in progress discards the start).
    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void stopSewing();
    // A stop because the presser foot went up: the needle stops up.
    void stopWithPresserFootUp();
    // True loads "ZRL_NUMBER_OF_SECURING_STITCHES" and asks a running run to stop for them.
    void setSecuringStitches(bool enabled);
    void setShotMode(bool enabled) { m_shotMode = enabled; }
    bool isShotMode() const { return m_shotMode; }

    // The active leaf; zrlSewingIdle also before the start.
    State getState() const;
    std::uint32_t getRemainingSecuringStitches() const { return m_remainingSecuringStitches; }
    std::uint8_t getStopResult() const { return m_stopResult; }
    bool isNeedleStopDown() const { return m_needleStopDown; }
    bool isMainDriveBlocked() const { return m_mainDriveBlocked; }

    // IZRLFootCB of the commands it runs: each becomes an event on its own queue.
    void onCommandDone() override;
    void onCommandFailed() override;
    void onCommandTimeout() override;
    void onFabricNotMoved() override;
    void onModeIs(char mode) override;
    // Never reported to a sewing run: a call is a fatal error.
    void onApplicationStarted() override;
    void onPageSizeIs(std::uint8_t words) override;
    // IZRLReaderCB.
    void onStreamReceived() override;
    void onReaderTimeout() override;

    // Every result of the main-shaft drive, whatever its Id (see NOTE 1 in the .cpp).
    void onMsgUMSResult(UMSI::CMsgUMSResult* message) override;
    // The switch-off timer.
    void onTimeout(MSGI::CMsgTimer* message) override;

private:
    class CStatechart;

    std::int32_t onEvent(std::int32_t eventId);
    bool isSecuringStitchLeft() const { return m_remainingSecuringStitches > 0; }

    // Entries and exits of the states.
    void enterZrlSewingIdle();
    void enterSewingStartStitches();
    void enterStartStitchStopping();
    // Entered only by default: the measurement is started.
    void enterZrlSewing();
    void enterStartingMeasurement();
    void enterSewingActive();
    void enterSewingPassive();
    void exitSewingPassive();
    void enterStopping();
    // Chooses its default substate: waitingForStopMeasurementExecution when the main shaft is
    // blocked or no securing stitch is left, else sewingSecuringStitches for the one just sewn.
    void enterZrlStoppingSewing();
    void enterSewingSecuringStitches();
    void enterPositioningNeedle();
    void enterWaitingForStopMeasurementExecution();
    void enterDisablingSecurityCircuit();
    void enterZrlSewingCancelled();

    // Actions of the transitions.
    void startContinuousSewing();
    // The check that found no securing stitch left, then the request cleared.
    void endStartStitches();
    // The check that sews the next securing stitch; the state stays.
    void sewNextSecuringStitch() { checkRemainingSecuringStitches(); }
    // The check that found no securing stitch left.
    void traceSecuringStitchCheck();
    void startSensorData();
    // A stop request: no securing stitches, the needle stopped.
    void stopOnRequest();
    void switchOff();
    void stopMeasurementBlocked();
    // The stop measurement's answer kept and traced with the name of the state.
    void keepStopAnswerStopping() { keepStopAnswer("stopping"); }
    void keepStopAnswerStoppingSewing() { keepStopAnswer("zrlStoppingSewing"); }
    void keepStopAnswerCancelled() { keepStopAnswer("ZRLSewingCancelled"); }
    void keepStopAnswer(const char* stateName);
    // The stop measurement's answer kept, without a trace.
    void storeStopAnswer();

    void move(const char* windowName, bool softStop, std::uint32_t rotations, std::uint32_t speed);
    void oneShot();
    void doStop();
    void startStitch();
    bool checkRemainingSecuringStitches();
    void clearSecuringStitchRequest();
    void stopMeasurement();
    void runSensorData();
    // The end of a run: the report by stopResult and finish.
    void stoppedSewingWithZrl();
    // The end of a run that the main shaft's error stopped before continuous sewing: done.
    void reportBlockedStart();
    // stopResult from a done, failed or time-out event; eStopNone for any other event.
    static std::uint8_t stopResultOf(std::int32_t eventId);
    void post(FwEvent* event);

    CCommandRunner& runner() const;
    CGetSensorData& sensorData() const;

    std::uint32_t m_switchOffTime = 8000;
    std::uint32_t m_numberOfSecuringStitches = 4;
    std::uint32_t m_securingStitchSpeed = 400;
    std::uint16_t m_objectId = 0;

    CCommandRunner* m_runner = nullptr;
    CGetSensorData* m_sensorData = nullptr;
    CStartMeasurement* m_startMeasurement = nullptr;
    CStopMeasurement* m_stopMeasurement = nullptr;

    bool m_shotMode = false;
    std::uint32_t m_remainingSecuringStitches = 0;
    bool m_needleStopDown = true;
    bool m_presserFootUp = false;
    bool m_mainDriveBlocked = false;
    std::uint8_t m_stopResult = eStopNone;
    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace ASL
