#pragma once
// The sensor test of the stitch-regulator foot, in the service program's sensor-test mode, as one
// foot command that runs for the whole mode: on start it switches the sensor's LED on and checks
// it (up to 5 requests), then reads the sensor's X and Y increments in a loop with a pause,
// turns each reading into a displacement in the machine's frame (scaled by the foot's resolutions,
// rotated by the mounting angle), accumulates it and announces position and direction as the
// parameters ZRL_X_POSITION, ZRL_Y_POSITION and ZRL_DIRECTION while reporting is enabled; on stop
// it waits for an outstanding reading, switches the LED off, checks it and reports done. Any
// failed request ends the test as failed. It also holds its part "ZRLSensorTest" of the
// stitch-regulator configuration (class "ASL_CTestZrlSensor").
// States: working (testZrlSensorIdle: idle, sendingCommandFailed; switchingLedOn: settingLed
// (running, stopping), checkingLedOn (running, stopping); testRunning: gettingXYData, waiting,
// waitForCmdExecution; switchingLedOff: resettingLed, checkingLedOff) and terminationPrepared.
// Thread: the stitch regulator's; build it there. Owned by the main statechart; one object.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "machine/ASL/CZrlCommand.h"
#include "machine/ASL/IZRLFootCB.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CNullableValue.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>

namespace ASL {

class CCommandRunner;
class CGetLed;
class CGetXYData;
class CSetLed;
class CZrlVersions;

class CTestZrlSensor : public FwReactive,
                       public CZrlCommand,
                       public IZRLFootCB,
                       public SERI::IComplexType,
                       public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    enum class State {
        idle,
        sendingCommandFailed,
        settingLedRunning,  // settingLed_running
        settingLedStopping, // settingLed_stopping
        checkingLedOnRunning,
        checkingLedOnStopping,
        gettingXYData,
        waiting,
        waitForCmdExecution,
        resettingLed,
        checkingLedOff,
        terminationPrepared,
    };
    static constexpr std::uint32_t kLedAttemptLimit = 5;
    static constexpr std::int32_t kXyPauseTimeoutId = 1;
    static constexpr std::uint16_t kXPositionId = 245; // ZRL_X_POSITION
    static constexpr std::uint16_t kYPositionId = 246; // ZRL_Y_POSITION
    static constexpr std::uint16_t kDirectionId = 247; // ZRL_DIRECTION
    // Either sum reaching this resets both.
    static constexpr double kSumLimit = 10000.0;

    // A null thread is a fatal error. Reader and writer may be null: the object never reads or
    // writes itself.
    CTestZrlSensor(CZRLReader* reader, CZRLWriter* writer, FwThread* thread);
    // Cancels the pause of a test that is still waiting.
    ~CTestZrlSensor() override;

    // Configuration object.
    const char* getName() const override { return "ASL_CTestZrlSensor"; }
    // "ZRL_GETXYDATA_TIME", "ZRL_ANGLE", both mandatory.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    // Milliseconds between the end of one reading and the next request.
    std::uint32_t getXyDataTime() const { return m_xyDataTime; }
    // Degrees.
    double getAngle() const { return m_angle; }

    // Bound once by the main statechart, not owned; each must be set before the test starts.
    void setVersions(CZrlVersions* versions) { m_versions = versions; }
    void setCommandRunner(CCommandRunner* runner) { m_runner = runner; }
    void setLedRequest(CGetLed* request) { m_ledRequest = request; }
    void setXyDataRequest(CGetXYData* request) { m_xyRequest = request; }
    void setLedSwitch(CSetLed* command) { m_ledSwitch = command; }

    // Settles in idle; a failed start is reported on the token.
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using FwReactive::startBehavior;
    // The step completes when the posted event is freed.
    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);

    // Foot command: stores requester and executor; the command runs until the test ends.
    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    // Starts a measurement run; its first result restarts the accumulation.
    void startTest();
    // Ends the test; the token is released when the stop has been taken or dropped.
    void stopTest(const SYMI::CConfirmationTokenPtr& token);
    // Results are announced only while enabled.
    void setReportingEnabled(bool enabled) { m_reportingEnabled = enabled; }
    bool isReportingEnabled() const { return m_reportingEnabled; }

    // IZRLFootCB of its requests: each becomes an event on its own queue.
    void onCommandDone() override;
    void onCommandFailed() override;
    void onCommandTimeout() override;
    void onLedIsOn(bool on) override;
    void onXyDataIs(std::int16_t x, std::int16_t y) override;

    // The active leaf; idle also before the start.
    State getState() const;
    double getXSum() const { return m_xSum; }
    double getYSum() const { return m_ySum; }
    // Degrees, 0 to below 360.
    double getBeta() const { return m_beta; }

private:
    class CStatechart;

    std::int32_t onEvent(std::int32_t eventId);
    bool isXyPauseTimeout() const;
    bool isLedOn() const;
    bool isLedOff() const { return !isLedOn(); }

    // Entries and exits of the states.
    void enterTestZrlSensorIdle();
    void enterSendingCommandFailed();
    // Entered only by default: LED attempts from 0, the LED on.
    void enterSwitchingLedOn();
    void enterSettingLed();
    void enterCheckingLedOn();
    // Entered only by default: a new first reading and result, the first request.
    void enterTestRunning();
    void enterGettingXYData();
    void enterWaiting();
    void exitWaiting();
    void enterWaitForCmdExecution();
    void enterSwitchingLedOff();
    void enterResettingLed();
    void enterCheckingLedOff();

    // Actions of the transitions.
    void evaluateReading();
    // LED attempts from 0, the LED off.
    void startLedOff();
    void switchLedOn() { switchLed(true); }
    void switchLedOff() { switchLed(false); }

    void requestXy();
    void queryLed();
    void switchLed(bool on);
    void reportDone();
    void reportFailure();
    // Tells the requester of the running command how it ended and lets the command go.
    void endCommand(bool done);
    void resetResult();
    void sendResponse();
    void evaluate(std::int32_t xIncrements, std::int32_t yIncrements);
    void announce();
    void publish(std::uint16_t id, const PARI::VariantPtr& value);
    void run(CZrlCommand* command);
    void post(FwEvent* event);

    std::uint32_t m_xyDataTime = 0;
    double m_angle = 0.0;
    std::uint16_t m_objectId = 0;

    CZrlVersions* m_versions = nullptr;
    CCommandRunner* m_runner = nullptr;
    CGetLed* m_ledRequest = nullptr;
    CGetXYData* m_xyRequest = nullptr;
    CSetLed* m_ledSwitch = nullptr;

    double m_xSum = 0.0;
    double m_ySum = 0.0;
    double m_beta = 0.0;
    bool m_reportingEnabled = false;
    bool m_firstResultPending = false;
    std::uint32_t m_ledAttempts = 0;
    PARI::CNullableValue<std::int32_t> m_lastX;
    PARI::CNullableValue<std::int32_t> m_lastY;
    PARI::CNullableValue<double> m_lastDirection;
    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace ASL
