/*
 * Drives the stitch-regulator foot from a state tree built out of two tables. Calls from outside,
 * bus messages, timer ticks and command callbacks are mostly turned into posted events, and the
 * transition table decides what an event does in the active state. Actions give a command or a
 * long procedure to m_runner1 with this object as callback, so the outcome returns as a further
 * event. Flags such as m_updateModeRequested, m_awaitingModeChange and m_systemModeLocked carry
 * what the state alone does not tell. resolveRelations() has to find the serial port before
 * doCalibrate() leads into working, where the port is opened.
 */
#include "machine/ASL/CASL.h"

#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IUartDevice.h"
#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CASLMsgBusClient.h"
#include "machine/ASL/CAslConfigurations.h"
#include "machine/ASL/CCommand.h"
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CDownload.h"
#include "machine/ASL/CFillBuffer.h"
#include "machine/ASL/CGetChassisNumber.h"
#include "machine/ASL/CGetLed.h"
#include "machine/ASL/CGetMode.h"
#include "machine/ASL/CGetPageSize.h"
#include "machine/ASL/CGetProductionDate.h"
#include "machine/ASL/CGetResolutionX.h"
#include "machine/ASL/CGetResolutionY.h"
#include "machine/ASL/CGetSensorData.h"
#include "machine/ASL/CGetSerialNumber.h"
#include "machine/ASL/CGetServiceInfo.h"
#include "machine/ASL/CGetSurfaceQuality.h"
#include "machine/ASL/CGetVersion.h"
#include "machine/ASL/CGetXYData.h"
#include "machine/ASL/CInitZrlFoot.h"
#include "machine/ASL/CMode.h"
#include "machine/ASL/CPageWrite.h"
#include "machine/ASL/CPositionNotification.h"
#include "machine/ASL/CReadProgrammMemory.h"
#include "machine/ASL/CSetAddress.h"
#include "machine/ASL/CSetLed.h"
#include "machine/ASL/CSewWithZrl.h"
#include "machine/ASL/CStartApplication.h"
#include "machine/ASL/CStartBootloaderMode.h"
#include "machine/ASL/CStartMeasurement.h"
#include "machine/ASL/CStopMeasurement.h"
#include "machine/ASL/CTestZrlSensor.h"
#include "machine/ASL/CUartDeviceCB.h"
#include "machine/ASL/CZRLReader.h"
#include "machine/ASL/CZRLWriter.h"
#include "machine/ASL/CZrlVersions.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "persistence/PLAI/IPersistenceMGR.h"

#include <iterator>
#include <string>
#include <vector>

namespace ASL {

namespace {

// Goes into the port settings in openFootPort(), between closing and opening the port.
constexpr std::int32_t kUartBaudrate = 19200;

void traceInfo(const std::string& text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

// The entry of a state that writes its name.
template <CASL::State state>
void traceStateName(CASL&)
{
    // The template argument gives each state its own plain function, so a row of kStates can name
    // it as entry without a lambda. The text comes from the same table through getStateName().
    traceInfo(CASL::getStateName(state));
}

} // namespace

// The states in the order of State: name, parent, entry, exit, default. The two running, stopping
// and idle leaves carry the name of their parent. working's default opens the port and asks the
// foot's mode first; checkAvailability's and UpdatMode's start the poll timer first: only when
// they are entered by default, not on the way to one of their substates (checkAction polls not).
const CASL::Chart::StateRow CASL::kStates[] = {
    {State::root, "ROOT", State::root, nullptr, nullptr, State::waitStart},
    {State::waitStart, "waitStart", State::root},
    {State::working, "working", State::root, nullptr, nullptr, Chart::kNone,
     [](CASL& c) {
         // The port has to be open before the request, because requestFootMode() sends nothing
         // while the device is not ready. If this first request is skipped, the poll timer that
         // checkAvailability's default starts repeats it.
         c.openFootPort();
         c.requestFootMode();
         return State::checkAvailability;
     }},
    {State::checkAvailability, "checkAvailability", State::working, nullptr, nullptr, Chart::kNone,
     [](CASL& c) {
         // Precondition: no timer is running, or the start stops the program. That is why the
         // transitions that leave applicationIsNotStarted for initializing stop the timer: a
         // failed initialisation comes back through this default and starts it anew.
         c.startPollTimer(c.m_pollPeriod);
         return State::applicationIsNotStarted;
     }},
    {State::applicationIsNotStarted, "applicationIsNotStarted", State::checkAvailability,
     &traceStateName<State::applicationIsNotStarted>},
    {State::checkAction, "checkAction", State::checkAvailability},
    {State::applicationIsStarted, "applicationIsStarted", State::checkAvailability,
     &traceStateName<State::applicationIsStarted>, nullptr, State::idle},
    {State::idle, "idle", State::applicationIsStarted, [](CASL& c) { c.startPollTimer(c.m_fastPollPeriod); },
     [](CASL& c) { c.stopPollTimer(); }},
    {State::checkingAvailability, "checkingAvailability", State::applicationIsStarted},
    {State::zrlSewingRequested, "zrlSewingRequested", State::applicationIsStarted,
     &traceStateName<State::zrlSewingRequested>},
    {State::initializing, "initializing", State::working, &traceStateName<State::initializing>, nullptr,
     State::gettingInfo},
    {State::gettingInfo, "gettingInfo", State::initializing, &traceStateName<State::gettingInfo>},
    {State::sewingWithZrl, "sewingWithZrl", State::working, &traceStateName<State::sewingWithZrl>, nullptr,
     State::sewingRunning},
    {State::sewingRunning, "running", State::sewingWithZrl, &traceStateName<State::sewingRunning>},
    {State::sewingStopping, "stopping", State::sewingWithZrl},
    {State::testingZRLSensor, "testingZRLSensor", State::working, &traceStateName<State::testingZRLSensor>, nullptr,
     State::testRunning},
    {State::testRunning, "running", State::testingZRLSensor},
    {State::testStopping, "stopping", State::testingZRLSensor},
    {State::UpdatMode, "UpdatMode", State::working, &traceStateName<State::UpdatMode>,
     [](CASL& c) { c.m_awaitingModeChange = false; }, Chart::kNone,
     [](CASL& c) {
         // The exit of state_188 stops this timer again, so the update steps that follow run
         // without polling.
         c.startPollTimer(c.m_pollPeriod);
         return State::state_188;
     }},
    {State::state_188, "state_188", State::UpdatMode, nullptr, [](CASL& c) { c.stopPollTimer(); }},
    {State::state_187, "state_187", State::UpdatMode},
    {State::updateInit, "init", State::UpdatMode, [](CASL&) { traceInfo("CASL UpdatMode init"); }},
    {State::updateIdle, "idle", State::UpdatMode,
     [](CASL& c) {
         // This state has no rows of its own, so the event posted here is taken by UpdatMode.
         // Example: a timeout in state_188 leads here, evASLDownloadFailed follows, and the way
         // goes on to startMode2 if the update mode had been requested, otherwise to
         // checkAvailability.
         traceInfo("CASL UpdatMode idle");
         c.post(new evASLDownloadFailed);
     }},
    {State::downloadingUpdateZRLSoftware, "downloadingUpdateZRLSoftware", State::UpdatMode,
     [](CASL&) { traceInfo("CASL UpdatMode downloadingUpdateZRLSoftware"); }},
    {State::startMode, "startMode", State::working},
    {State::startMode2, "startMode2", State::working},
    {State::terminationPrepared, "terminationPrepared", State::root},
};

// Source, event, guard, action, target (none: internal). The rows of the innermost active state
// are asked first. The rows of state_188 for the null event are its completion, offered after
// each event that a state took (dispatchToRoot).
std::vector<CASL::Chart::Row> CASL::transitions(const Chart& chart)
{
    using enum State;
    const auto s = [&chart](State state) { return chart.state(state); };
    constexpr std::int32_t kModeIs = evASLModeIs::kId;
    constexpr std::int32_t kDone = evASLCommandDone::kId;
    constexpr std::int32_t kFailed = evASLCommandFailed::kId;
    constexpr std::int32_t kTimeout = evASLCommandTimeout::kId;
    constexpr std::int32_t kElapsed = evASLTimeElapsed::kId;
    constexpr std::int32_t kStartSewing = evASLStartSewing::kId;
    constexpr std::int32_t kStartDownload = evASLdoStartDownload::kId;
    constexpr std::int32_t kDownloadFailed = evASLDownloadFailed::kId;
    constexpr std::int32_t kDownloadNecessary = evASLDownloadIsNecessary::kId;
    constexpr std::int32_t kApplicationStarted = evASLApplicationStarted::kId;
    constexpr std::int32_t kModeChanged = evASLSystemModeChanged::kId;
    constexpr std::int32_t kCompletion = FwEvent::kNullEventId;

    // The foot answered that its application runs.
    const auto applicationRuns = [](CASL& c) { return c.currentEvent<evASLModeIs>().mode == 'a'; };
    // The timer must be off before the initialisation ends: success leads to idle, whose entry
    // starts the timer, and failure leads to checkAvailability, whose default starts it. Either
    // start would stop the program if the old timer still ran.
    const auto initialiseWithoutPolling = [](CASL& c) {
        c.runFootInit();
        c.stopPollTimer();
    };
    // For a start order that was taken while the foot's mode was still being asked. It has had no
    // answer yet, so it gets one before the foot is initialised again.
    const auto refuseAndInitialise = [](CASL& c) {
        c.sendSewResult();
        c.runFootInit();
    };
    // For transitions that target applicationIsNotStarted directly. They bypass
    // checkAvailability's default, which would otherwise have started the timer.
    const auto pollAgain = [](CASL& c) { c.startPollTimer(c.m_pollPeriod); };
    // Shared by the done, failed and timeout ends of a run, so that the sender gets its answer and
    // the lock taken at the start is released however the run ends.
    const auto endRun = [](CASL& c) {
        c.sendSewResult();
        c.lockSystemMode(false);
    };
    // Where a source has both a guarded and an unguarded row for one event, the guarded row stands
    // first and the other serves as its else branch. Keep that order when adding rows.
    return {
        {s(waitStart), evASLDoCalibrate::kId, nullptr, nullptr, s(working)},
        // A start order that no state below takes is answered at once.
        {s(working), kStartSewing, nullptr, &CASL::sendSewResult},
        // The event's copy of the token goes with the event; the parts get their own.
        {s(working), evASLDoPrepareTerminate::kId, nullptr,
         [](CASL& c) {
             const SYMI::CConfirmationTokenPtr token = c.currentEvent<evASLDoPrepareTerminate>().token;
             c.prepareComponentsForTermination(token);
         },
         s(terminationPrepared)},

        {s(checkAvailability), kModeIs, nullptr, initialiseWithoutPolling, s(initializing)},
        {s(applicationIsNotStarted), kElapsed, nullptr, &CASL::requestFootMode},
        {s(applicationIsNotStarted), kTimeout, nullptr,
         [](CASL& c) {
             // No answer came: the port is reset and the state kept, so the timer runs on and the
             // next tick asks again. With no foot attached this repeats at each unanswered
             // request, while the parameter is published only when the availability changes.
             if (c.m_uartDevice != nullptr) {
                 c.m_uartDevice->resetDevice();
             }
             c.reportFootAvailability(false);
         }},
        {s(applicationIsNotStarted), kFailed, nullptr, initialiseWithoutPolling, s(initializing)},
        {s(applicationIsNotStarted), kStartSewing, nullptr,
         [](CASL& c) {
             // This row hides working's general row for the start order, since inner rows are
             // asked first. The answer must therefore be sent here as well, or the sender would
             // wait for it in vain.
             c.sendSewResult();
             c.showCheckFootBox();
         }},
        {s(applicationIsNotStarted), evASLTestZrlSensor::kId, nullptr, &CASL::showCheckFootBox},
        {s(applicationIsNotStarted), evASLDoEnterStitchRegulatorMode::kId, nullptr, &CASL::showCheckFootBox},
        {s(applicationIsNotStarted), evASLStartZRLTest::kId, nullptr, &CASL::showCheckFootBox},
        // The remove-foot box's answer 0 polls again too, as the answer 1 does (see NOTE 3).
        {s(checkAction), kStartDownload, nullptr, pollAgain, s(applicationIsNotStarted)},
        {s(checkAction), kDownloadFailed, nullptr, pollAgain, s(applicationIsNotStarted)},
        {s(idle), kElapsed, nullptr, &CASL::requestFootMode, s(checkingAvailability)},
        {s(idle), evASLTestZrlSensor::kId, nullptr,
         [](CASL& c) {
             const SYMI::CConfirmationTokenPtr token = c.currentEvent<evASLTestZrlSensor>().token;
             c.startSensorTest(token);
         },
         s(testingZRLSensor)},
        {s(idle), kStartSewing, nullptr,
         [](CASL& c) {
             // From idle the run starts at once. In checkingAvailability a mode request is still
             // under way, so the same order there only sets the switch-off option and waits in
             // zrlSewingRequested for the foot's answer.
             c.startSewing(c.currentEvent<evASLStartSewing>().enableZrlSwitchOff);
             c.runSewing();
             c.lockSystemMode(true);
         },
         s(sewingWithZrl)},
        {s(checkingAvailability), kModeIs, applicationRuns, [](CASL& c) { c.m_modeTracker->getMode(&c); }, s(idle)},
        {s(checkingAvailability), kModeIs, nullptr, &CASL::runFootInit, s(initializing)},
        {s(checkingAvailability), kFailed, nullptr, &CASL::runFootInit, s(initializing)},
        {s(checkingAvailability), kTimeout, nullptr, &CASL::runFootInit, s(initializing)},
        {s(checkingAvailability), kStartSewing, nullptr,
         [](CASL& c) { c.startSewing(c.currentEvent<evASLStartSewing>().enableZrlSwitchOff); }, s(zrlSewingRequested)},
        {s(zrlSewingRequested), kModeIs, applicationRuns,
         [](CASL& c) {
             // The foot answered 'a', so the waiting order is carried out. Its switch-off option
             // was already set by startSewing() when the order arrived, which is why only the run
             // and the lock remain.
             c.runSewing();
             c.lockSystemMode(true);
         },
         s(sewingWithZrl)},
        {s(zrlSewingRequested), kModeIs, nullptr,
         [](CASL& c) {
             traceInfo("sewing was started, but ZRL-foot is in Bootloadermode.");
             c.sendSewResult();
             c.runFootInit();
         },
         s(initializing)},
        {s(zrlSewingRequested), kFailed, nullptr, refuseAndInitialise, s(initializing)},
        {s(zrlSewingRequested), kTimeout, nullptr, refuseAndInitialise, s(initializing)},
        {s(zrlSewingRequested), evASLStopSewing::kId, nullptr, &CASL::sendSewResult, s(checkingAvailability)},

        {s(initializing), kApplicationStarted, nullptr,
         [](CASL& c) {
             // The report comes first, so the range goes out before the service data is read.
             // gettingInfo has no rows of its own: the end of the reading falls to initializing,
             // where done leads to applicationIsStarted and failed reports the foot as
             // unavailable.
             c.reportFootAvailability(true);
             c.runServiceInfo();
         },
         s(gettingInfo)},
        {s(initializing), kDone, nullptr, [](CASL& c) { c.m_updateModeRequested = false; }, s(applicationIsStarted)},
        {s(initializing), kFailed, nullptr, [](CASL& c) { c.reportFootAvailability(false); }, s(checkAvailability)},
        {s(initializing), kDownloadNecessary, &CASL::isDirectUpdateAllowed,
         [](CASL& c) { c.reportFootAvailability(true); }, s(UpdatMode)},
        {s(initializing), kDownloadNecessary, nullptr, &CASL::showRemoveFootBox, s(checkAction)},

        {s(sewingWithZrl), kDone, nullptr, endRun, s(applicationIsStarted)},
        {s(sewingWithZrl), kFailed, nullptr, endRun, s(applicationIsStarted)},
        {s(sewingWithZrl), kTimeout, nullptr, endRun, s(applicationIsStarted)},
        {s(sewingRunning), evASLStopSewing::kId, nullptr, &CASL::onSpeedControlDeviceReleased, s(sewingStopping)},

        {s(testingZRLSensor), kDone, nullptr, nullptr, s(applicationIsStarted)},
        {s(testingZRLSensor), kFailed, nullptr, &CASL::showCheckFootBox, s(applicationIsStarted)},
        {s(testRunning), evASLDoPrepareModeChange::kId, nullptr,
         [](CASL& c) {
             // The token goes on to stopTest(). The state then waits in testStopping, where a
             // second request to leave the mode finds no row, so the test is told to stop once
             // only.
             const SYMI::CConfirmationTokenPtr token = c.currentEvent<evASLDoPrepareModeChange>().token;
             c.stopSensorTest(token);
         },
         s(testStopping)},
        {s(testRunning), evASLStartZRLTest::kId, nullptr, [](CASL& c) { c.m_testZrlSensor->startTest(); }},

        {s(startMode), kModeChanged, nullptr,
         [](CASL& c) {
             // The unlock message on the way into startMode was sent without touching this flag.
             // It is cleared here, once the mode has changed, so that the next
             // lockSystemMode(true) sends its message instead of taking the mode for locked
             // already.
             c.m_systemModeLocked = false;
             c.runFootInit();
         },
         s(initializing)},
        {s(startMode2), kModeChanged, nullptr, nullptr, s(checkAvailability)},

        {s(UpdatMode), kDone, &CASL::isUpdateModeRequested,
         [](CASL& c) {
             // startMode waits for evASLSystemModeChanged. With m_updateModeRequested cleared, a
             // mode-changed message that arrives while the update sub-mode is in force only clears
             // m_awaitingModeChange; one that arrives outside the sub-mode posts the event and
             // lets startMode go on.
             c.m_awaitingModeChange = true;
             c.CMsgMACUnlockAndChangeToPreviousSystemModeSender::send();
             c.m_updateModeRequested = false;
         },
         s(startMode)},
        {s(UpdatMode), kDone, nullptr, &CASL::runFootInit, s(initializing)},
        {s(UpdatMode), kDownloadFailed, &CASL::isUpdateModeRequested,
         [](CASL& c) {
             // Stays false until reportFootAvailability(false) sets it again, that is, until the
             // foot has been found absent or its initialisation has failed.
             c.m_directUpdateAllowed = false;
             c.m_awaitingModeChange = true;
             c.unlockAndRestoreMode();
             c.m_updateModeRequested = false;
         },
         s(startMode2)},
        {s(UpdatMode), kDownloadFailed, nullptr, [](CASL& c) { c.m_directUpdateAllowed = false; },
         s(checkAvailability)},
        {s(state_188), evASLDoStart::kId, [](CASL& c) { return c.m_serviceContext || c.m_zrlSewingMode; },
         &CASL::requestUpdateMode, s(state_187)},
        {s(state_188), kElapsed, nullptr, &CASL::requestFootMode},
        {s(state_188), kFailed, nullptr, nullptr, s(updateIdle)},
        {s(state_188), kTimeout, nullptr, nullptr, s(updateIdle)},
        {s(state_188), kModeIs, [](CASL& c) { return c.m_serviceContext && c.m_runMode == kServiceRunMode; },
         [](CASL& c) { c.post(new evASLDoStart); }},
        {s(state_188), kCompletion, &CASL::isUpdateModeRequested, &CASL::runFootInit, s(updateInit)},
        {s(state_188), kCompletion, &CASL::isStartedInRegulatorMode, &CASL::requestUpdateMode, s(state_187)},
        {s(state_187), kStartDownload, nullptr, &CASL::runFootInit, s(updateInit)},
        {s(updateInit), kDownloadNecessary, nullptr, &CASL::runDownload, s(downloadingUpdateZRLSoftware)},
        {s(updateInit), kApplicationStarted, nullptr, [](CASL& c) { c.post(new evASLCommandDone); },
         s(downloadingUpdateZRLSoftware)},
        {s(updateInit), kFailed, [](CASL& c) { return c.m_initZrlFoot->isResolutionFailed(); }, &CASL::runDownload,
         s(downloadingUpdateZRLSoftware)},
        {s(updateInit), kFailed, nullptr, nullptr, s(updateIdle)},
        {s(updateInit), kTimeout, nullptr, nullptr, s(updateIdle)},
        {s(downloadingUpdateZRLSoftware), kTimeout, nullptr, [](CASL& c) { c.post(new evASLDownloadFailed); }},
        {s(downloadingUpdateZRLSoftware), kFailed, nullptr, &CASL::showUpdateFailedBox},
        {s(downloadingUpdateZRLSoftware), kStartDownload, nullptr, &CASL::runFootInit, s(updateInit)},
    };
}

// The chart receives the state table and the function that builds the rows. The parts are created
// before they are bound, because bindParts() dereferences nearly all of them without a check.
CASL::CASL(CMode* modeTracker, FwThread* thread)
    : FwReactive(thread), TCSI::CObservableReactive("CASL"), m_modeTracker(modeTracker),
      m_chart(*this, *this, kStates, &transitions)
{
    // Takes the value of the last enumerator plus one as the number of states, so
    // terminationPrepared has to stay last in State. A new state without a row in kStates then
    // fails to compile.
    static_assert(std::size(kStates) == static_cast<std::size_t>(State::terminationPrepared) + 1, "one row per state");
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(modeTracker != nullptr);
    createParts(thread);
    bindParts(modeTracker);
}

CASL::~CASL()
{
    // First of all, so that no tick reaches an object that is already losing its parts.
    stopTimer();
    // The bus client and the three position notifications hold plain pointers to parts such as
    // m_sensorData, so they go before those parts.
    m_busClient.reset();
    m_positionUp.reset();
    m_positionDown.reset();
    m_positionUpFabric.reset();
    m_configuration.reset();
    m_runner1.reset();
    m_runner2.reset();
    m_reader.reset();
    m_writer.reset();
    m_uartCB.reset();
    // The long procedures before the commands bound to them: the download lets go of its pages in
    // the fill-buffer and read-memory commands as it goes.
    m_initZrlFoot.reset();
    m_download.reset();
    m_sewWithZrl.reset();
    m_testZrlSensor.reset();
    m_stopMeasurement.reset();
    m_serviceInfo.reset();
    m_startApplication.reset();
    m_startMeasurement.reset();
    m_getMode.reset();
    m_getVersion.reset();
    m_getPageSize.reset();
    m_command.reset();
    m_resolutionX.reset();
    m_resolutionY.reset();
    m_surfaceQuality.reset();
    m_xyData.reset();
    m_fillBuffer.reset();
    m_readMemory.reset();
    m_pageWrite.reset();
    m_setLed.reset();
    m_getLed.reset();
    m_serialNumber.reset();
    m_productionDate.reset();
    m_chassisNumber.reset();
    m_setAddress.reset();
    m_startBootloader.reset();
    m_sensorData.reset();
    // Last, because the requests, the download, the initialisation and the sensor test were all
    // given a plain pointer to it.
    m_versions.reset();
}

// The order follows the constructor arguments: the configuration before the bus client, reader and
// writer before the commands, m_sensorData before the position notifications, m_versions before
// the download. A part moved above one it needs would be handed a null pointer.
void CASL::createParts(FwThread* thread)
{
    // Two runners, because a long procedure is itself a command: it runs on m_runner1 and starts
    // its single commands, such as the mode or version request, on m_runner2, which bindParts()
    // gives it.
    m_runner1 = std::make_unique<CCommandRunner>(thread);
    m_runner2 = std::make_unique<CCommandRunner>(thread);
    m_configuration = std::make_unique<CAslConfigurations>();
    m_busClient = std::make_unique<CASLMsgBusClient>(m_configuration.get(), thread);
    m_reader = std::make_unique<CZRLReader>(thread);
    m_writer = std::make_unique<CZRLWriter>(thread);
    m_uartCB = std::make_unique<CUartDeviceCB>(m_reader.get(), m_writer.get());
    CZRLReader* reader = m_reader.get();
    CZRLWriter* writer = m_writer.get();
    m_startApplication = std::make_unique<CStartApplication>(reader, writer);
    m_startMeasurement = std::make_unique<CStartMeasurement>(reader, writer);
    m_getMode = std::make_unique<CGetMode>(reader, writer);
    m_stopMeasurement = std::make_unique<CStopMeasurement>(reader, writer, thread);
    m_getVersion = std::make_unique<CGetVersion>(reader, writer);
    m_getPageSize = std::make_unique<CGetPageSize>(reader, writer);
    m_command = std::make_unique<CCommand>(reader, writer);
    m_resolutionX = std::make_unique<CGetResolutionX>(reader, writer);
    m_resolutionY = std::make_unique<CGetResolutionY>(reader, writer);
    m_surfaceQuality = std::make_unique<CGetSurfaceQuality>(reader, writer);
    m_xyData = std::make_unique<CGetXYData>(reader, writer);
    m_fillBuffer = std::make_unique<CFillBuffer>(reader, writer);
    m_readMemory = std::make_unique<CReadProgrammMemory>(reader, writer);
    m_pageWrite = std::make_unique<CPageWrite>(reader, writer);
    m_setLed = std::make_unique<CSetLed>(reader, writer);
    m_getLed = std::make_unique<CGetLed>(reader, writer);
    m_serialNumber = std::make_unique<CGetSerialNumber>(reader, writer);
    m_productionDate = std::make_unique<CGetProductionDate>(reader, writer);
    m_chassisNumber = std::make_unique<CGetChassisNumber>(reader, writer);
    m_setAddress = std::make_unique<CSetAddress>(reader, writer);
    m_startBootloader = std::make_unique<CStartBootloaderMode>(reader, writer);
    m_sensorData = std::make_unique<CGetSensorData>(reader, writer);
    m_positionUp =
        std::make_unique<CPositionNotification>("ASL_NeedlePositionUp", m_sensorData.get(), CGetSensorData::eNeedleUp);
    m_positionUpFabric = std::make_unique<CPositionNotification>("ASL_NeedlePositionUpFabric", m_sensorData.get(),
                                                                 CGetSensorData::eNeedleUpFabric);
    m_positionDown = std::make_unique<CPositionNotification>("ASL_NeedlePositionDown", m_sensorData.get(),
                                                             CGetSensorData::eNeedleDown);
    m_versions = std::make_unique<CZrlVersions>();
    m_initZrlFoot = std::make_unique<CInitZrlFoot>(reader, writer, thread);
    m_download = std::make_unique<CDownload>(reader, writer, m_versions.get(), thread);
    m_sewWithZrl = std::make_unique<CSewWithZrl>(reader, writer, thread);
    m_testZrlSensor = std::make_unique<CTestZrlSensor>(reader, writer, thread);
    m_serviceInfo = std::make_unique<CGetServiceInfo>(reader, writer, thread);
}

// Passes plain pointers only; ownership stays with the members of this class. Setters are used
// instead of constructor arguments because some parts refer to each other: the configuration knows
// the sensor data and the sensor data knows the configuration.
void CASL::bindParts(CMode* modeTracker)
{
    m_configuration->setResolutionXRequest(m_resolutionX.get());
    m_configuration->setResolutionYRequest(m_resolutionY.get());
    m_configuration->setSensorData(m_sensorData.get());
    m_configuration->setSewWithZrl(m_sewWithZrl.get());
    m_configuration->setTestZrlSensor(m_testZrlSensor.get());
    m_reader->setConfiguration(m_configuration.get());

    m_busClient->setMainStatechart(this);
    m_busClient->setSensorData(m_sensorData.get());
    m_busClient->setSewWithZrl(m_sewWithZrl.get());
    modeTracker->setMsgBusClient(m_busClient.get());

    // These requests share one CZrlVersions as the place for the foot's data. sendRange() later
    // reads the sensor resolution from it.
    m_getVersion->setVersions(m_versions.get());
    m_serialNumber->setVersions(m_versions.get());
    m_productionDate->setVersions(m_versions.get());
    m_chassisNumber->setVersions(m_versions.get());
    m_resolutionX->setVersions(m_versions.get());
    m_resolutionY->setVersions(m_versions.get());
    m_sensorData->setConfiguration(m_configuration.get());
    m_sensorData->setVersions(m_versions.get());

    // The single commands are shared: m_getMode serves the initialisation and the download on
    // m_runner2 and also the polling on m_runner1. Polling therefore has to be off while one of
    // these procedures runs.
    m_initZrlFoot->setCommandRunner(m_runner2.get());
    m_initZrlFoot->setVersionRequest(m_getVersion.get());
    m_initZrlFoot->setModeRequest(m_getMode.get());
    m_initZrlFoot->setStartApplication(m_startApplication.get());
    m_initZrlFoot->setResolutionXRequest(m_resolutionX.get());
    m_initZrlFoot->setResolutionYRequest(m_resolutionY.get());
    m_initZrlFoot->setVersions(m_versions.get());
    m_initZrlFoot->setDownload(m_download.get());

    m_download->setCommandRunner(m_runner2.get());
    m_download->setModeRequest(m_getMode.get());
    m_download->setVersionRequest(m_getVersion.get());
    m_download->setPageSizeRequest(m_getPageSize.get());
    m_download->setChipErase(m_command.get());
    m_download->setReadProgrammMemory(m_readMemory.get());
    m_download->setFillBuffer(m_fillBuffer.get());
    m_download->setPageWrite(m_pageWrite.get());
    m_download->setStartApplication(m_startApplication.get());
    m_download->setSetAddress(m_setAddress.get());
    m_download->setStartBootloaderMode(m_startBootloader.get());
    m_download->setVersions(m_versions.get());
    m_download->setConfiguration(m_configuration.get());

    m_sewWithZrl->setCommandRunner(m_runner2.get());
    m_sewWithZrl->setSensorData(m_sensorData.get());
    m_sewWithZrl->setStartMeasurement(m_startMeasurement.get());
    m_sewWithZrl->setStopMeasurement(m_stopMeasurement.get());

    m_testZrlSensor->setCommandRunner(m_runner2.get());
    m_testZrlSensor->setXyDataRequest(m_xyData.get());
    m_testZrlSensor->setLedSwitch(m_setLed.get());
    m_testZrlSensor->setLedRequest(m_getLed.get());
    m_testZrlSensor->setVersions(m_versions.get());

    m_serviceInfo->setCommandRunner(m_runner2.get());
    m_serviceInfo->setVersionRequest(m_getVersion.get());
    m_serviceInfo->setSerialNumberRequest(m_serialNumber.get());
    m_serviceInfo->setProductionDateRequest(m_productionDate.get());
    m_serviceInfo->setChassisNumberRequest(m_chassisNumber.get());
}

// --- life cycle -----------------------------------------------------------------------------

bool CASL::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    // The parts come before CASL's own start, with the bus client, runners, reader and writer
    // ahead of the procedures that use them. The value returned tells of CASL's own start alone.
    m_busClient->startBehavior(token);
    m_runner1->startBehavior(token);
    m_runner2->startBehavior(token);
    m_reader->startBehavior(token);
    m_writer->startBehavior(token);
    m_stopMeasurement->startBehavior(token);
    m_initZrlFoot->startBehavior(token);
    m_download->startBehavior(token);
    m_sewWithZrl->startBehavior(token);
    m_testZrlSensor->startBehavior(token);
    m_serviceInfo->startBehavior(token);
    // The foot's data is empty until an attached foot reports it: published now, so that the pages
    // that show it have a value (an empty text) from the start.
    m_versions->clear();
    const bool started = TCSI::CObservableReactive::startBehavior();
    if (!started) {
        traceInfo("CASL: startBehavior failed");
        // The token may be null, and is then left alone; the caller still learns of the failure
        // from the return value.
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
    return started;
}

// The port is not opened here but when waitStart takes the event, so resolveRelations() must have
// succeeded before. Only waitStart has a row for this event: a second call changes nothing.
void CASL::doCalibrate(const SYMI::CConfirmationTokenPtr&)
{
    post(new evASLDoCalibrate);
}

void CASL::readConfiguration()
{
    // An absent persistence manager is treated like a failed load, and neither ends the start-up.
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->loadObject(*m_configuration)) {
        // The regulator keeps the values it was built with; the boxes then have no names.
        g_trace.line(TCSI::kTraceError, "CASL: the configuration ASL_CAslConfigurations could not be loaded");
    }
    // Runs whether or not the configuration could be loaded.
    m_download->loadUpdateTable();
}

bool CASL::resolveRelations()
{
    // In the lines below the call stands to the left of && so that it is made even when result is
    // already false. Example: without a bus, result starts as false, yet all three notifications
    // are still resolved and reader and writer still connect. With the operands swapped, the first
    // failure would skip the rest.
    bool result = CASLMsgBusClient::isBusAvailable();
    result = m_positionUp->resolveRelations() && result;
    result = m_positionDown->resolveRelations() && result;
    result = m_positionUpFabric->resolveRelations() && result;
    result = m_reader->connect() && result;
    result = m_writer->connect() && result;
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    result = registry != nullptr && result;
    if (!result) {
        // Leaves before the registry is used, as it may be null. After any earlier failure too,
        // the port is not looked up and m_uartDevice keeps its value.
        return false;
    }
    IOPI::IIOPoint* point = registry->getIOPoint("uartZrl");
    m_uartDevice = IOPI::IUartDevice::fromIOPoint(point);
    return m_uartDevice != nullptr;
}

// evASLDoStart has a row in state_188 alone and is lost elsewhere. m_startedInRegulatorMode
// therefore keeps the fact for state_188's completion row, so that an update found later still
// asks for the update mode. doPrepareModeChange() takes back both this flag and the reporting.
void CASL::start()
{
    if (m_zrlSewingMode) {
        m_busClient->publishShotMode();
    }
    m_testZrlSensor->setReportingEnabled(true);
    post(new evASLDoStart);
    if (m_serviceContext || m_zrlSewingMode) {
        m_startedInRegulatorMode = true;
    }
}

// The windows are registered at once, whatever the state. The event has a row only in
// applicationIsNotStarted, where it brings up the check-foot box; with a running foot it has no
// further effect.
void CASL::doEnterStitchRegulatorMode(const SYMI::CConfirmationTokenPtr& token)
{
    registerWindows();
    post(new evASLDoEnterStitchRegulatorMode(token));
}

// Idle starts the test and applicationIsNotStarted shows the check-foot box. No other state has a
// row for the event, so there the request starts nothing.
void CASL::doTestZrlSensor(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLTestZrlSensor(token));
}

// The posted event matters only in testRunning, where it ends the sensor test with this token. In
// other states leaving the mode rests on the direct calls here.
void CASL::doPrepareModeChange(const SYMI::CConfirmationTokenPtr& token)
{
    if (m_zrlSewingMode) {
        unregisterWindows();
    }
    post(new evASLDoPrepareModeChange(token));
    m_busClient->leaveMode(token);
    m_testZrlSensor->setReportingEnabled(false);
    m_startedInRegulatorMode = false;
}

// The row belongs to working, so the event is taken in whichever of its substates is active. In
// waitStart, before calibration, there is no row and nothing is closed.
void CASL::doPrepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLDoPrepareTerminate(token));
}

void CASL::stopPolling()
{
    stopPollTimer();
}

// Starts the test only in testRunning, that is, after a test order was taken in idle. Without a
// running foot it shows the check-foot box.
void CASL::startZrlTest()
{
    post(new evASLStartZRLTest);
}

// Sets only the switch-off option; no stitch is started here. The run itself begins with
// runSewing(), either in the same transition or later, once the foot has confirmed its mode.
void CASL::startSewing(bool enableZrlSwitchOff)
{
    traceInfo("ASL: StartSewing");
    if (enableZrlSwitchOff) {
        traceInfo("enableZrlSwitchOff ");
    }
    m_sensorData->enableZrlSwitchOff(enableZrlSwitchOff);
}

// Only asks the procedure to end. The state moves to sewingStopping, and the order is answered
// when the procedure calls back. A further stop order finds no row there and is not passed on.
void CASL::onSpeedControlDeviceReleased()
{
    traceInfo("Speed-control-device released: StopSewingWithZRL");
    m_sewWithZrl->stopSewing();
}

// --- callbacks and messages -----------------------------------------------------------------

void CASL::onApplicationStarted()
{
    // Like the callbacks below, this only posts. The next command is started by a transition that
    // takes the event, not from within the runner's call.
    post(new evASLApplicationStarted);
}

void CASL::onCommandDone()
{
    post(new evASLCommandDone);
}

void CASL::onCommandFailed()
{
    post(new evASLCommandFailed);
}

void CASL::onCommandTimeout()
{
    post(new evASLCommandTimeout);
}

void CASL::onDownloadIsNecessary()
{
    post(new evASLDownloadIsNecessary);
}

void CASL::onModeIs(char mode)
{
    // The character travels in the event. Only checkingAvailability and zrlSewingRequested compare
    // it with 'a'; in applicationIsNotStarted an answer of any value is enough to begin the
    // initialisation.
    post(new evASLModeIs(mode));
}

void CASL::onStitchRegulatorMode()
{
    // Unlike doEnterStitchRegulatorMode(), this passes no token and leaves the position windows
    // alone.
    post(new evASLDoEnterStitchRegulatorMode);
}

void CASL::onTestZrlSensorMode()
{
    post(new evASLTestZrlSensor);
}

void CASL::onMsgASLSew(ASLI::CMsgASLSew* message)
{
    const std::int32_t command = message->getCommand();
    if (command < 0 || command > 3) {
        g_trace.line(TCSI::kTraceError, "CASL: CMsgASLSew with the Command " + std::to_string(command) + " dropped");
        return;
    }
    // Set before the event is posted, because sendSewResult() answers with this number. Stop
    // orders replace it as well: a run started by message 7 and stopped by message 8 is answered
    // with 8.
    m_sewRequestId = static_cast<std::int32_t>(message->getSerialNumber());
    switch (command) {
    case 0:
        post(new evASLStopSewing);
        break;
    case 1:
        post(new evASLStartSewing(false));
        break;
    case 2:
        post(new evASLStartSewing(true));
        break;
    default:
        // Command 3, the only value left after the range check. It goes straight to the sewing
        // procedure, without an event and whatever the state.
        m_sewWithZrl->stopWithPresserFootUp();
        break;
    }
}

void CASL::onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged*)
{
    // A change that was awaited and brought the update sub-mode into force is used up here. If the
    // update is still wanted, the mode is locked before the download event is posted, so the lock
    // is asked for before state_187 goes on. Other changes become evASLSystemModeChanged, which
    // only startMode and startMode2 take.
    if (m_awaitingModeChange && m_inAutoUpdateSubMode) {
        m_awaitingModeChange = false;
        if (m_updateModeRequested) {
            lockSystemMode(true);
            post(new evASLdoStartDownload);
        }
        return;
    }
    post(new evASLSystemModeChanged);
}

void CASL::onMsgMACRequestedSystemModeNotSet(MACI::CMsgMACRequestedSystemModeNotSet* message)
{
    // The refusal of the update sub-mode itself arrives while the sub-mode is not in force: it
    // ends the update as failed too (see NOTE 2).
    const bool updateModeRefused = message->getSubMode() == kAutoUpdateSubMode;
    if (!m_awaitingModeChange || !(m_inAutoUpdateSubMode || updateModeRefused)) {
        return;
    }
    m_awaitingModeChange = false;
    if (m_updateModeRequested) {
        traceInfo("onMsgMACRequestedSystemModeNotSet");
        // Cleared before the event is posted: UpdatMode then takes its unguarded row and returns
        // to checkAvailability. The guarded row would send a request to restore the previous mode,
        // although the update mode was never entered or has already been given up.
        m_updateModeRequested = false;
        post(new evASLDownloadFailed);
    }
}

void CASL::onMsgUICMessageBoxResult(UICI::CMsgUICMessageBoxResult* message)
{
    // Only the box whose number was recorded last counts. The check-foot box is never recorded, so
    // its answer ends here.
    if (message->getBoxId() != m_messageBoxId) {
        return;
    }
    // The state gives the answer its meaning. A confirmation in checkAction resumes polling, while
    // in downloadingUpdateZRLSoftware it runs the initialisation again for another attempt.
    // Results other than these two post nothing.
    if (message->getResult() == UICI::eUICBoxResult_Refused) {
        post(new evASLDownloadFailed);
    } else if (message->getResult() == UICI::eUICBoxResult_Confirmed) {
        post(new evASLdoStartDownload);
    }
}

void CASL::onTimeout(MSGI::CMsgTimer*)
{
    // One timer serves all polling. Only applicationIsNotStarted, idle and state_188 have a row
    // for the tick; a late one in another state is without effect.
    post(new evASLTimeElapsed);
}

// --- the state tree -------------------------------------------------------------------------

const char* CASL::getStateName(State state)
{
    for (const Chart::StateRow& row : kStates) {
        if (row.state == state) {
            return row.name;
        }
    }
    // For a value without a row in kStates, so that callers can always build a text from the
    // result.
    return "";
}

// The null event lets state_188 move on without an event of its own. Example:
// evASLDownloadIsNecessary leads from initializing into state_188; the null event then goes on to
// updateInit if the update mode is already requested, or to state_187 if CASL was started in the
// regulator mode. The base method is called, not this one, so a null event that is taken is not
// followed by another. The caller gets the result of the real event.
std::int32_t CASL::dispatchToRoot(std::int32_t eventId)
{
    const std::int32_t result = FwReactive::dispatchToRoot(eventId);
    if (result == kConsumed) {
        FwReactive::dispatchToRoot(FwEvent::kNullEventId);
    }
    return result;
}

// --- actions --------------------------------------------------------------------------------

void CASL::openFootPort()
{
    TCSI_ASSERT(m_uartDevice != nullptr);
    // Closed first, so that the settings are applied to a closed port.
    m_uartDevice->close();
    // The check is made once in the object's life; m_portChecked keeps it from being repeated if
    // the port is opened again.
    if (!m_portChecked) {
        TCSI_ASSERT(m_uartDevice->check());
        m_portChecked = true;
    }
    IOPI::IUartDevice::CUartSettings settings;
    settings.setBaudrate(kUartBaudrate);
    m_uartDevice->configure(settings);
    // The callback is set before the port opens, so that no received data can come without a
    // receiver. These calls stand inside TCSI_ASSERT, which therefore has to evaluate its argument
    // in every build.
    TCSI_ASSERT(m_uartDevice->setCallback(m_uartCB.get()));
    TCSI_ASSERT(m_uartDevice->open());
    TCSI_ASSERT(m_reader->open());
    TCSI_ASSERT(m_writer->open());
}

// Does nothing, and says nothing, while the port is not ready; in the states that poll, the next
// tick tries again. The answer arrives through onModeIs(), a failure or a timeout through the
// other callbacks.
void CASL::requestFootMode()
{
    if (m_uartDevice != nullptr && m_uartDevice->isReady()) {
        m_runner1->execute(m_getMode.get(), this);
    }
}

// The states initializing and updateInit wait for the outcome: the application has started, a
// download is necessary, or the procedure failed.
void CASL::runFootInit()
{
    m_runner1->execute(m_initZrlFoot.get(), this);
}

// Reached not only when a download is reported as necessary: updateInit also comes here when the
// initialisation failed and isResolutionFailed() holds, instead of giving up in updateIdle.
void CASL::runDownload()
{
    m_runner1->execute(m_download.get(), this);
}

void CASL::runServiceInfo()
{
    m_runner1->execute(m_serviceInfo.get(), this);
}

// startSewing() has to come first, as it sets the switch-off option for this run.
void CASL::runSewing()
{
    m_runner1->execute(m_sewWithZrl.get(), this);
}

void CASL::startSensorTest(const SYMI::CConfirmationTokenPtr& token)
{
    // The bus client enters the test mode before the procedure starts, and receives the token.
    m_busClient->enterTestSensorMode(token);
    m_runner1->execute(m_testZrlSensor.get(), this);
}

void CASL::stopSensorTest(const SYMI::CConfirmationTokenPtr& token)
{
    traceInfo("stopTestZrlSensor");
    m_testZrlSensor->stopTest(token);
}

void CASL::startPollTimer(std::uint32_t periodMs)
{
    // A running timer here is a fault of the state tree: the start stops the program.
    startCyclicTimer(periodMs);
    // Records the period of the timer just started. Idle uses m_fastPollPeriod, while the search
    // for a foot and state_188 use m_pollPeriod.
    m_pollTimerPeriod = periodMs;
}

// Termination calls this in states that do not poll as well, so a stop without a running timer has
// to stay allowed.
void CASL::stopPollTimer()
{
    stopTimer();
}

void CASL::lockSystemMode(bool lock)
{
    // A message goes out only when the lock changes. Two calls with true in a row send one, and
    // endRun can release the lock without asking whether it was taken.
    if (lock == m_systemModeLocked) {
        return;
    }
    CMsgMACLockSystemModeSender::send(lock);
    m_systemModeLocked = lock;
}

// One message both unlocks and changes the mode, so the flag is cleared directly;
// lockSystemMode(false) would send a second message.
void CASL::unlockAndRestoreMode()
{
    CMsgMACUnlockAndChangeToPreviousSystemModeSender::send();
    m_systemModeLocked = false;
}

void CASL::requestUpdateMode()
{
    // Outside the service context and the sewing mode nothing is sent and no flag is set.
    if (!m_serviceContext && !m_zrlSewingMode) {
        return;
    }
    // Keeps the run mode and asks only for the other sub-mode. The reply comes as a mode change or
    // as a refusal; both handlers look at the two flags set below to recognise it as the reply to
    // this request.
    CMsgMACChangeSystemModeSender::send(m_runMode, kAutoUpdateSubMode);
    m_updateModeRequested = true;
    m_awaitingModeChange = true;
}

void CASL::reportFootAvailability(bool available)
{
    // The first report is published whatever it says, because m_footAvailable does not yet stand
    // for anything the others have been told. Afterwards m_footAvailable equals the report, so the
    // code below does not publish the parameter again.
    if (!m_availabilityReported) {
        if (available) {
            publishFootInstalled(true);
            sendRange();
            traceInfo(" ZrlFootIsAvailable ");
        } else {
            publishFootInstalled(false);
            traceInfo(" ZrlFootIsNotAvailable ");
            m_directUpdateAllowed = true;
        }
        m_availabilityReported = true;
        m_footAvailable = available;
    }
    if (!available) {
        if (m_footAvailable) {
            m_footAvailable = false;
            publishFootInstalled(false);
            traceInfo(" ZrlFootIsNotAvailable ");
        }
        // Set with each negative report, so a foot attached afterwards may again be updated
        // directly after an earlier download had failed.
        m_directUpdateAllowed = true;
        return;
    }
    if (!m_footAvailable) {
        m_footAvailable = true;
        publishFootInstalled(true);
        traceInfo(" ZrlFootIsAvailable ");
    }
    // Sent with each positive report, even if the foot was available before: another foot may have
    // another resolution.
    sendRange();
}

void CASL::publishFootInstalled(bool installed)
{
    // Both new objects go straight into smart pointers, which own them from then on.
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(
        new PARI::CParameter(kFootInstalledId, PARI::VariantPtr(new PARI::CVariant(installed)))));
}

void CASL::sendRange()
{
    float resolution = m_versions->getSensorResolutionY();
    // A resolution of exactly 0.0 counts as not known and is replaced by the default, so that the
    // receivers have a usable value even before the foot has reported its own.
    if (resolution == 0.0f) {
        resolution = kDefaultResolution;
    }
    CMsgASLRangeSender::send(m_configuration->getStitchLengthMin(), m_configuration->getStitchLengthMax(), resolution);
}

// The result is Ended in every case, whether the run finished, failed or never began, so the
// sender cannot tell these apart. The number is that of the order taken last.
void CASL::sendSewResult()
{
    CMsgASLSewResultSender::send(ASLI::eASLSewResult_Ended, m_sewRequestId);
}

void CASL::showCheckFootBox()
{
    g_trace.line(TCSI::kTraceError, "Display Message CheckFoot");
    // The returned number is not kept, as nothing waits for an answer to this box.
    CMsgUICMessageBoxShowSender::send(kCheckFootBoxType, m_configuration->getMsgCheckZrlFoot());
}

void CASL::showRemoveFootBox()
{
    g_trace.line(TCSI::kTraceError, "Display Message MsgRemoveFoot");
    // Kept so that onMsgUICMessageBoxResult() can recognise the answer, which checkAction waits
    // for. A later box that is recorded replaces the number, and answers to the earlier one are
    // then ignored.
    m_messageBoxId = static_cast<std::int32_t>(
        CMsgUICMessageBoxShowSender::send(kRemoveFootBoxType, m_configuration->getMsgRemoveFoot()));
}

void CASL::showUpdateFailedBox()
{
    g_trace.line(TCSI::kTraceError, "Display Message ZRL Update failed");
    m_messageBoxId = static_cast<std::int32_t>(
        CMsgUICMessageBoxShowSender::send(kUpdateFailedBoxType, m_configuration->getMsgZrlFootUpdateFailed()));
}

void CASL::prepareComponentsForTermination(const SYMI::CConfirmationTokenPtr& token)
{
    // The port closes: nothing polls any more.
    stopPollTimer();
    // The procedures are prepared before the writer, the reader and the runners they work with.
    // Clearing m_zrlSewingMode at the end keeps the block from running twice; outside that mode
    // only the timer and the port are dealt with.
    if (m_zrlSewingMode) {
        m_stopMeasurement->prepareTerminate(token);
        m_serviceInfo->prepareTerminate(token);
        m_testZrlSensor->prepareTerminate(token);
        m_sewWithZrl->prepareTerminate(token);
        m_download->prepareTerminate(token);
        m_initZrlFoot->prepareTerminate(token);
        m_writer->prepareTerminate(token);
        m_reader->prepareTerminate(token);
        m_runner2->prepareTerminate(token);
        m_runner1->prepareTerminate(token);
        unregisterWindows();
        m_busClient->leaveMode(token);
        m_zrlSewingMode = false;
    }
    // Unlike the rest, closing does not depend on the mode, since working opened the port in any
    // case.
    TCSI_ASSERT(m_uartDevice != nullptr && m_uartDevice->close());
}

void CASL::registerWindows()
{
    m_positionUp->registerWindow();
    m_positionDown->registerWindow();
    m_positionUpFabric->registerWindow();
}

// Undoes registerWindows() when the mode is left or the program ends, in both cases only if
// m_zrlSewingMode is set.
void CASL::unregisterWindows()
{
    m_positionUp->unregisterWindow();
    m_positionDown->unregisterWindow();
    m_positionUpFabric->unregisterWindow();
}

// Callers pass a freshly created event and keep no pointer to it.
void CASL::post(FwEvent* event)
{
    postOrAssert(*this, event);
}

// The cast is not checked: call this only in a guard or action of a row whose event is of type
// Event. The reference holds only while that event is being handled, so a token needed for longer
// is copied out first.
template <class Event>
const Event& CASL::currentEvent() const
{
    return *static_cast<const Event*>(getCurrentEvent());
}

} // namespace ASL

// NOTE 1: Commands other than 0 to 3 are outside the protocol; scripts and the PC link can build
// the message by name with any value. Such an order is dropped with an Error trace: it neither
// replaces the serial number of the order last taken nor gets an answer.
//
// NOTE 2: The mode controller answers a refused change with CMsgMACRequestedSystemModeNotSet
// naming the refused mode; the update sub-mode is then not in force. Acting only while it is in
// force would leave the update waiting in state_187 until some later mode change: the refusal of
// the sub-mode 101 that CASL asked for ends the update as failed instead, like a refusal while the
// sub-mode is in force.
//
// NOTE 3: checkAction runs no poll timer. The remove-foot box's answer 0 (evASLDownloadFailed)
// would otherwise be dropped there and leave CASL in checkAction, blind to a foot removed and
// attached again; both answers start polling in applicationIsNotStarted.
