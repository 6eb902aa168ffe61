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

#include <string>

namespace ASL {

namespace {

using State = CASL::State;

constexpr std::int32_t kUartBaudrate = 19200;

// The enclosing state of each state, in the order of State.
constexpr State kParents[] = {
    State::root,                 // root
    State::root,                 // waitStart
    State::root,                 // working
    State::working,              // checkAvailability
    State::checkAvailability,    // applicationIsNotStarted
    State::checkAvailability,    // checkAction
    State::checkAvailability,    // applicationIsStarted
    State::applicationIsStarted, // idle
    State::applicationIsStarted, // checkingAvailability
    State::applicationIsStarted, // zrlSewingRequested
    State::working,              // initializing
    State::initializing,         // gettingInfo
    State::working,              // sewingWithZrl
    State::sewingWithZrl,        // sewingRunning
    State::sewingWithZrl,        // sewingStopping
    State::working,              // testingZRLSensor
    State::testingZRLSensor,     // testRunning
    State::testingZRLSensor,     // testStopping
    State::working,              // UpdatMode
    State::UpdatMode,            // state_188
    State::UpdatMode,            // state_187
    State::UpdatMode,            // updateInit
    State::UpdatMode,            // updateIdle
    State::UpdatMode,            // downloadingUpdateZRLSoftware
    State::working,              // startMode
    State::working,              // startMode2
    State::root,                 // terminationPrepared
};
static_assert(std::size(kParents) == static_cast<std::size_t>(State::terminationPrepared) + 1);

constexpr const char* kStateNames[] = {
    // clang-format off
    "ROOT",          "waitStart",          "working",        "checkAvailability",
    "applicationIsNotStarted", "checkAction", "applicationIsStarted", "idle",
    "checkingAvailability", "zrlSewingRequested", "initializing", "gettingInfo",
    "sewingWithZrl", "running",            "stopping",       "testingZRLSensor",
    "running",       "stopping",           "UpdatMode",      "state_188",
    "state_187",     "init",               "idle",           "downloadingUpdateZRLSoftware",
    "startMode",     "startMode2",         "terminationPrepared",
    // clang-format on
};
static_assert(std::size(kStateNames) == std::size(kParents));

void traceInfo(const std::string& text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

bool isFailure(std::int32_t eventId)
{
    return eventId == evASLCommandFailed::kId || eventId == evASLCommandTimeout::kId;
}

bool isCommandEnd(std::int32_t eventId)
{
    return eventId == evASLCommandDone::kId || isFailure(eventId);
}

} // namespace

CASL::CASL(CMode* modeTracker, FwThread* thread)
    : FwReactive(thread), TCSI::CObservableReactive("CASL"), m_modeTracker(modeTracker)
{
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(modeTracker != nullptr);
    createParts(thread);
    bindParts(modeTracker);
}

CASL::~CASL()
{
    stopTimer();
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
    m_versions.reset();
}

void CASL::createParts(FwThread* thread)
{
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

    m_getVersion->setVersions(m_versions.get());
    m_serialNumber->setVersions(m_versions.get());
    m_productionDate->setVersions(m_versions.get());
    m_chassisNumber->setVersions(m_versions.get());
    m_resolutionX->setVersions(m_versions.get());
    m_resolutionY->setVersions(m_versions.get());
    m_sensorData->setConfiguration(m_configuration.get());
    m_sensorData->setVersions(m_versions.get());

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
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
    return started;
}

void CASL::doCalibrate(const SYMI::CConfirmationTokenPtr&)
{
    post(new evASLDoCalibrate);
}

void CASL::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->loadObject(*m_configuration)) {
        // The regulator keeps the values it was built with; the boxes then have no names.
        g_trace.line(TCSI::kTraceError, "CASL: the configuration ASL_CAslConfigurations could not be loaded");
    }
    m_download->loadUpdateTable();
}

bool CASL::resolveRelations()
{
    bool result = CASLMsgBusClient::isBusAvailable();
    result = m_positionUp->resolveRelations() && result;
    result = m_positionDown->resolveRelations() && result;
    result = m_positionUpFabric->resolveRelations() && result;
    result = m_reader->connect() && result;
    result = m_writer->connect() && result;
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    result = registry != nullptr && result;
    if (!result) {
        return false;
    }
    IOPI::IIOPoint* point = registry->getIOPoint("uartZrl");
    m_uartDevice = IOPI::IUartDevice::fromIOPoint(point);
    return m_uartDevice != nullptr;
}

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

void CASL::doEnterStitchRegulatorMode(const SYMI::CConfirmationTokenPtr& token)
{
    registerWindows();
    post(new evASLDoEnterStitchRegulatorMode(token));
}

void CASL::doTestZrlSensor(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLTestZrlSensor(token));
}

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

void CASL::doPrepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLDoPrepareTerminate(token));
}

void CASL::stopPolling()
{
    stopPollTimer();
}

void CASL::startZrlTest()
{
    post(new evASLStartZRLTest);
}

void CASL::startSewing(bool enableZrlSwitchOff)
{
    traceInfo("ASL: StartSewing");
    if (enableZrlSwitchOff) {
        traceInfo("enableZrlSwitchOff ");
    }
    m_sensorData->enableZrlSwitchOff(enableZrlSwitchOff);
}

void CASL::onSpeedControlDeviceReleased()
{
    traceInfo("Speed-control-device released: StopSewingWithZRL");
    m_sewWithZrl->stopSewing();
}

// --- callbacks and messages -----------------------------------------------------------------

void CASL::onApplicationStarted()
{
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
    post(new evASLModeIs(mode));
}

void CASL::onStitchRegulatorMode()
{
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
        m_sewWithZrl->stopWithPresserFootUp();
        break;
    }
}

void CASL::onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged*)
{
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
        m_updateModeRequested = false;
        post(new evASLDownloadFailed);
    }
}

void CASL::onMsgUICMessageBoxResult(UICI::CMsgUICMessageBoxResult* message)
{
    if (message->getBoxId() != m_messageBoxId) {
        return;
    }
    if (message->getResult() == 0) {
        post(new evASLDownloadFailed);
    } else if (message->getResult() == 1) {
        post(new evASLdoStartDownload);
    }
}

void CASL::onTimeout(MSGI::CMsgTimer*)
{
    post(new evASLTimeElapsed);
}

// --- the state tree -------------------------------------------------------------------------

const char* CASL::getStateName(State state)
{
    return kStateNames[static_cast<std::size_t>(state)];
}

State CASL::parentOf(State state)
{
    return kParents[static_cast<std::size_t>(state)];
}

bool CASL::isWithin(State state, State outer) const
{
    for (; state != State::root; state = parentOf(state)) {
        if (state == outer) {
            return true;
        }
    }
    return outer == State::root;
}

template <class Action>
void CASL::transit(State source, State target, Action action)
{
    State common = parentOf(source);
    while (!isWithin(target, common) || common == target) {
        common = parentOf(common);
    }
    while (m_state != common && m_state != State::root) {
        exit(m_state);
    }
    m_state = common;
    action();
    State path[8];
    std::size_t depth = 0;
    for (State state = target; state != common; state = parentOf(state)) {
        path[depth++] = state;
    }
    while (depth > 0) {
        enter(path[--depth]);
    }
    enterDefault(target);
}

void CASL::transit(State source, State target)
{
    transit(source, target, [] {});
}

void CASL::enterRootDefault()
{
    m_state = State::root;
    enter(State::waitStart);
}

void CASL::enter(State state)
{
    m_state = state;
    switch (state) {
    case State::applicationIsNotStarted:
    case State::applicationIsStarted:
    case State::zrlSewingRequested:
    case State::initializing:
    case State::gettingInfo:
    case State::sewingWithZrl:
    case State::sewingRunning:
    case State::testingZRLSensor:
    case State::UpdatMode:
        traceInfo(getStateName(state));
        break;
    case State::idle:
        startPollTimer(m_fastPollPeriod);
        break;
    case State::updateInit:
        traceInfo("CASL UpdatMode init");
        break;
    case State::updateIdle:
        traceInfo("CASL UpdatMode idle");
        post(new evASLDownloadFailed);
        break;
    case State::downloadingUpdateZRLSoftware:
        traceInfo("CASL UpdatMode downloadingUpdateZRLSoftware");
        break;
    default:
        break;
    }
}

void CASL::exit(State state)
{
    switch (state) {
    case State::idle:
    case State::state_188:
        stopPollTimer();
        break;
    case State::UpdatMode:
        m_awaitingModeChange = false;
        break;
    default:
        break;
    }
    m_state = parentOf(state);
}

void CASL::enterDefault(State state)
{
    switch (state) {
    case State::working:
        openFootPort();
        requestFootMode();
        enter(State::checkAvailability);
        enterDefault(State::checkAvailability);
        break;
    case State::checkAvailability:
        startPollTimer(m_pollPeriod);
        enter(State::applicationIsNotStarted);
        break;
    case State::applicationIsStarted:
        enter(State::idle);
        break;
    case State::initializing:
        enter(State::gettingInfo);
        break;
    case State::sewingWithZrl:
        enter(State::sewingRunning);
        break;
    case State::testingZRLSensor:
        enter(State::testRunning);
        break;
    case State::UpdatMode:
        startPollTimer(m_pollPeriod);
        enter(State::state_188);
        break;
    default:
        break;
    }
}

std::int32_t CASL::dispatchToRoot(std::int32_t eventId)
{
    if (!isBehaviorStarted()) {
        return kNotConsumed;
    }
    for (State state = m_state; state != State::root; state = parentOf(state)) {
        if (dispatchIn(state, eventId) == kConsumed) {
            if (m_state == State::state_188) {
                tryCompletion();
            }
            return kConsumed;
        }
    }
    return kNotConsumed;
}

std::int32_t CASL::dispatchIn(State state, std::int32_t eventId)
{
    switch (state) {
    case State::waitStart:
        if (eventId != evASLDoCalibrate::kId) {
            return kNotConsumed;
        }
        transit(State::waitStart, State::working);
        return kConsumed;
    case State::working:
        return dispatchWorking(state, eventId);
    case State::checkAvailability:
    case State::applicationIsNotStarted:
    case State::checkAction:
    case State::applicationIsStarted:
    case State::idle:
    case State::checkingAvailability:
    case State::zrlSewingRequested:
        return dispatchCheckAvailability(state, eventId);
    case State::initializing:
    case State::sewingWithZrl:
    case State::sewingRunning:
    case State::testingZRLSensor:
    case State::testRunning:
    case State::startMode:
    case State::startMode2:
        return dispatchRegulatorRuns(state, eventId);
    case State::UpdatMode:
    case State::state_188:
    case State::state_187:
    case State::updateInit:
    case State::downloadingUpdateZRLSoftware:
        return dispatchUpdate(state, eventId);
    default:
        return kNotConsumed;
    }
}

std::int32_t CASL::dispatchWorking(State state, std::int32_t eventId)
{
    if (eventId == evASLStartSewing::kId) {
        sendSewResult();
        return kConsumed;
    }
    if (eventId == evASLDoPrepareTerminate::kId) {
        // The event's copy of the token goes with the event; the parts get their own.
        const SYMI::CConfirmationTokenPtr token = currentEvent<evASLDoPrepareTerminate>().token;
        transit(state, State::terminationPrepared, [&] { prepareComponentsForTermination(token); });
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CASL::dispatchCheckAvailability(State state, std::int32_t eventId)
{
    const bool modeIs = eventId == evASLModeIs::kId;
    const bool application = modeIs && currentEvent<evASLModeIs>().mode == 'a';
    switch (state) {
    case State::checkAvailability:
        if (!modeIs) {
            return kNotConsumed;
        }
        transit(state, State::initializing, [this] {
            runFootInit();
            stopPollTimer();
        });
        return kConsumed;
    case State::applicationIsNotStarted:
        switch (eventId) {
        case evASLTimeElapsed::kId:
            requestFootMode();
            return kConsumed;
        case evASLCommandTimeout::kId:
            if (m_uartDevice != nullptr) {
                m_uartDevice->resetDevice();
            }
            reportFootAvailability(false);
            return kConsumed;
        case evASLCommandFailed::kId:
            transit(state, State::initializing, [this] {
                runFootInit();
                stopPollTimer();
            });
            return kConsumed;
        case evASLStartSewing::kId:
            sendSewResult();
            showCheckFootBox();
            return kConsumed;
        case evASLTestZrlSensor::kId:
        case evASLDoEnterStitchRegulatorMode::kId:
        case evASLStartZRLTest::kId:
            showCheckFootBox();
            return kConsumed;
        default:
            return kNotConsumed;
        }
    case State::checkAction:
        // The remove-foot box's answer 0 polls again too, as the answer 1 does (see NOTE 3).
        if (eventId != evASLdoStartDownload::kId && eventId != evASLDownloadFailed::kId) {
            return kNotConsumed;
        }
        transit(state, State::applicationIsNotStarted, [this] { startPollTimer(m_pollPeriod); });
        return kConsumed;
    case State::idle:
        switch (eventId) {
        case evASLTimeElapsed::kId:
            transit(state, State::checkingAvailability, [this] { requestFootMode(); });
            return kConsumed;
        case evASLTestZrlSensor::kId: {
            const SYMI::CConfirmationTokenPtr token = currentEvent<evASLTestZrlSensor>().token;
            transit(state, State::testingZRLSensor, [&] { startSensorTest(token); });
            return kConsumed;
        }
        case evASLStartSewing::kId: {
            const bool switchOff = currentEvent<evASLStartSewing>().enableZrlSwitchOff;
            transit(state, State::sewingWithZrl, [&] {
                startSewing(switchOff);
                runSewing();
                lockSystemMode(true);
            });
            return kConsumed;
        }
        default:
            return kNotConsumed;
        }
    case State::checkingAvailability:
        if (application) {
            transit(state, State::idle, [this] { m_modeTracker->getMode(this); });
            return kConsumed;
        }
        if (modeIs || isFailure(eventId)) {
            transit(state, State::initializing, [this] { runFootInit(); });
            return kConsumed;
        }
        if (eventId == evASLStartSewing::kId) {
            const bool switchOff = currentEvent<evASLStartSewing>().enableZrlSwitchOff;
            transit(state, State::zrlSewingRequested, [&] { startSewing(switchOff); });
            return kConsumed;
        }
        return kNotConsumed;
    case State::zrlSewingRequested:
        if (application) {
            transit(state, State::sewingWithZrl, [this] {
                runSewing();
                lockSystemMode(true);
            });
            return kConsumed;
        }
        if (modeIs) {
            transit(state, State::initializing, [this] {
                traceInfo("sewing was started, but ZRL-foot is in Bootloadermode.");
                sendSewResult();
                runFootInit();
            });
            return kConsumed;
        }
        if (isFailure(eventId)) {
            transit(state, State::initializing, [this] {
                sendSewResult();
                runFootInit();
            });
            return kConsumed;
        }
        if (eventId == evASLStopSewing::kId) {
            transit(state, State::checkingAvailability, [this] { sendSewResult(); });
            return kConsumed;
        }
        return kNotConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CASL::dispatchRegulatorRuns(State state, std::int32_t eventId)
{
    switch (state) {
    case State::initializing:
        switch (eventId) {
        case evASLApplicationStarted::kId:
            transit(state, State::gettingInfo, [this] {
                reportFootAvailability(true);
                runServiceInfo();
            });
            return kConsumed;
        case evASLCommandDone::kId:
            transit(state, State::applicationIsStarted, [this] { m_updateModeRequested = false; });
            return kConsumed;
        case evASLCommandFailed::kId:
            transit(state, State::checkAvailability, [this] { reportFootAvailability(false); });
            return kConsumed;
        case evASLDownloadIsNecessary::kId:
            if (m_directUpdateAllowed) {
                transit(state, State::UpdatMode, [this] { reportFootAvailability(true); });
            } else {
                transit(state, State::checkAction, [this] { showRemoveFootBox(); });
            }
            return kConsumed;
        default:
            return kNotConsumed;
        }
    case State::sewingWithZrl:
        if (!isCommandEnd(eventId)) {
            return kNotConsumed;
        }
        transit(state, State::applicationIsStarted, [this] {
            sendSewResult();
            lockSystemMode(false);
        });
        return kConsumed;
    case State::sewingRunning:
        if (eventId != evASLStopSewing::kId) {
            return kNotConsumed;
        }
        transit(state, State::sewingStopping, [this] { onSpeedControlDeviceReleased(); });
        return kConsumed;
    case State::testingZRLSensor:
        if (eventId == evASLCommandDone::kId) {
            transit(state, State::applicationIsStarted);
            return kConsumed;
        }
        if (eventId == evASLCommandFailed::kId) {
            transit(state, State::applicationIsStarted, [this] { showCheckFootBox(); });
            return kConsumed;
        }
        return kNotConsumed;
    case State::testRunning:
        if (eventId == evASLDoPrepareModeChange::kId) {
            const SYMI::CConfirmationTokenPtr token = currentEvent<evASLDoPrepareModeChange>().token;
            transit(state, State::testStopping, [&] { stopSensorTest(token); });
            return kConsumed;
        }
        if (eventId == evASLStartZRLTest::kId) {
            m_testZrlSensor->startTest();
            return kConsumed;
        }
        return kNotConsumed;
    case State::startMode:
        if (eventId != evASLSystemModeChanged::kId) {
            return kNotConsumed;
        }
        transit(state, State::initializing, [this] {
            m_systemModeLocked = false;
            runFootInit();
        });
        return kConsumed;
    case State::startMode2:
        if (eventId != evASLSystemModeChanged::kId) {
            return kNotConsumed;
        }
        transit(state, State::checkAvailability);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CASL::dispatchUpdate(State state, std::int32_t eventId)
{
    switch (state) {
    case State::UpdatMode:
        if (eventId == evASLCommandDone::kId) {
            if (m_updateModeRequested) {
                transit(state, State::startMode, [this] {
                    m_awaitingModeChange = true;
                    CMsgMACUnlockAndChangeToPreviousSystemModeSender::send();
                    m_updateModeRequested = false;
                });
            } else {
                transit(state, State::initializing, [this] { runFootInit(); });
            }
            return kConsumed;
        }
        if (eventId == evASLDownloadFailed::kId) {
            if (m_updateModeRequested) {
                transit(state, State::startMode2, [this] {
                    m_directUpdateAllowed = false;
                    m_awaitingModeChange = true;
                    unlockAndRestoreMode();
                    m_updateModeRequested = false;
                });
            } else {
                transit(state, State::checkAvailability, [this] { m_directUpdateAllowed = false; });
            }
            return kConsumed;
        }
        return kNotConsumed;
    case State::state_188:
        switch (eventId) {
        case evASLDoStart::kId:
            if (!m_serviceContext && !m_zrlSewingMode) {
                return kNotConsumed;
            }
            transit(state, State::state_187, [this] { requestUpdateMode(); });
            return kConsumed;
        case evASLTimeElapsed::kId:
            requestFootMode();
            return kConsumed;
        case evASLCommandFailed::kId:
        case evASLCommandTimeout::kId:
            transit(state, State::updateIdle);
            return kConsumed;
        case evASLModeIs::kId:
            if (!m_serviceContext || m_runMode != kServiceRunMode) {
                return kNotConsumed;
            }
            post(new evASLDoStart);
            return kConsumed;
        default:
            return kNotConsumed;
        }
    case State::state_187:
        if (eventId != evASLdoStartDownload::kId) {
            return kNotConsumed;
        }
        transit(state, State::updateInit, [this] { runFootInit(); });
        return kConsumed;
    case State::updateInit:
        switch (eventId) {
        case evASLDownloadIsNecessary::kId:
            transit(state, State::downloadingUpdateZRLSoftware, [this] { runDownload(); });
            return kConsumed;
        case evASLApplicationStarted::kId:
            transit(state, State::downloadingUpdateZRLSoftware, [this] { post(new evASLCommandDone); });
            return kConsumed;
        case evASLCommandFailed::kId:
            if (m_initZrlFoot->isResolutionFailed()) {
                transit(state, State::downloadingUpdateZRLSoftware, [this] { runDownload(); });
            } else {
                transit(state, State::updateIdle);
            }
            return kConsumed;
        case evASLCommandTimeout::kId:
            transit(state, State::updateIdle);
            return kConsumed;
        default:
            return kNotConsumed;
        }
    case State::downloadingUpdateZRLSoftware:
        switch (eventId) {
        case evASLCommandTimeout::kId:
            post(new evASLDownloadFailed);
            return kConsumed;
        case evASLCommandFailed::kId:
            showUpdateFailedBox();
            return kConsumed;
        case evASLdoStartDownload::kId:
            transit(state, State::updateInit, [this] { runFootInit(); });
            return kConsumed;
        default:
            return kNotConsumed;
        }
    default:
        return kNotConsumed;
    }
}

void CASL::tryCompletion()
{
    if (m_updateModeRequested) {
        transit(State::state_188, State::updateInit, [this] { runFootInit(); });
        return;
    }
    if (m_startedInRegulatorMode) {
        transit(State::state_188, State::state_187, [this] { requestUpdateMode(); });
    }
}

// --- actions --------------------------------------------------------------------------------

void CASL::openFootPort()
{
    TCSI_ASSERT(m_uartDevice != nullptr);
    m_uartDevice->close();
    if (!m_portChecked) {
        TCSI_ASSERT(m_uartDevice->check());
        m_portChecked = true;
    }
    IOPI::IUartDevice::CUartSettings settings;
    settings.setBaudrate(kUartBaudrate);
    m_uartDevice->configure(settings);
    TCSI_ASSERT(m_uartDevice->setCallback(m_uartCB.get()));
    TCSI_ASSERT(m_uartDevice->open());
    TCSI_ASSERT(m_reader->open());
    TCSI_ASSERT(m_writer->open());
}

void CASL::requestFootMode()
{
    if (m_uartDevice != nullptr && m_uartDevice->isReady()) {
        m_runner1->execute(m_getMode.get(), this);
    }
}

void CASL::runFootInit()
{
    m_runner1->execute(m_initZrlFoot.get(), this);
}

void CASL::runDownload()
{
    m_runner1->execute(m_download.get(), this);
}

void CASL::runServiceInfo()
{
    m_runner1->execute(m_serviceInfo.get(), this);
}

void CASL::runSewing()
{
    m_runner1->execute(m_sewWithZrl.get(), this);
}

void CASL::startSensorTest(const SYMI::CConfirmationTokenPtr& token)
{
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
    m_pollTimerPeriod = periodMs;
}

void CASL::stopPollTimer()
{
    stopTimer();
}

void CASL::lockSystemMode(bool lock)
{
    if (lock == m_systemModeLocked) {
        return;
    }
    CMsgMACLockSystemModeSender::send(lock);
    m_systemModeLocked = lock;
}

void CASL::unlockAndRestoreMode()
{
    CMsgMACUnlockAndChangeToPreviousSystemModeSender::send();
    m_systemModeLocked = false;
}

void CASL::requestUpdateMode()
{
    if (!m_serviceContext && !m_zrlSewingMode) {
        return;
    }
    CMsgMACChangeSystemModeSender::send(m_runMode, kAutoUpdateSubMode);
    m_updateModeRequested = true;
    m_awaitingModeChange = true;
}

void CASL::reportFootAvailability(bool available)
{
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
        m_directUpdateAllowed = true;
        return;
    }
    if (!m_footAvailable) {
        m_footAvailable = true;
        publishFootInstalled(true);
        traceInfo(" ZrlFootIsAvailable ");
    }
    sendRange();
}

void CASL::publishFootInstalled(bool installed)
{
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(
        new PARI::CParameter(kFootInstalledId, PARI::VariantPtr(new PARI::CVariant(installed)))));
}

void CASL::sendRange()
{
    float resolution = m_versions->getSensorResolutionY();
    if (resolution == 0.0f) {
        resolution = kDefaultResolution;
    }
    CMsgASLRangeSender::send(m_configuration->getStitchLengthMin(), m_configuration->getStitchLengthMax(), resolution);
}

void CASL::sendSewResult()
{
    CMsgASLSewResultSender::send(1, m_sewRequestId);
}

void CASL::showCheckFootBox()
{
    g_trace.line(TCSI::kTraceError, "Display Message CheckFoot");
    CMsgUICMessageBoxShowSender::send(kCheckFootBoxType, m_configuration->getMsgCheckZrlFoot());
}

void CASL::showRemoveFootBox()
{
    g_trace.line(TCSI::kTraceError, "Display Message MsgRemoveFoot");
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
    TCSI_ASSERT(m_uartDevice != nullptr && m_uartDevice->close());
}

void CASL::registerWindows()
{
    m_positionUp->registerWindow();
    m_positionDown->registerWindow();
    m_positionUpFabric->registerWindow();
}

void CASL::unregisterWindows()
{
    m_positionUp->unregisterWindow();
    m_positionDown->unregisterWindow();
    m_positionUpFabric->unregisterWindow();
}

void CASL::post(FwEvent* event)
{
    postOrAssert(*this, event);
}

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
