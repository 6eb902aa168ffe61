#include "messaging/TCS/CTraceController.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/VER/CVersionInfo.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "host_link/SPDI/IProtokollPort.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"
#include "messaging/TCS/CLogController.h"
#include "messaging/TCS/CLogToFileController.h"
#include "messaging/TCS/CLogToFileWriter.h"
#include "messaging/TCS/CLogWriter.h"
#include "messaging/TCS/MonitorProtocol.h"
#include "messaging/TCS/TcsEvents.h"
#include "messaging/TCS/TcsTrace.h"
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/CNullWriter.h"
#include "messaging/TCSI/CObservablesAdmin.h"
#include "messaging/TCSI/CStartupTraceBuffer.h"
#include "messaging/TCSI/CTraceWriter.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <string>
#include <utility>

namespace TCS {

namespace {

constexpr std::int32_t kMonitorWaitTimeoutId = 1;

constexpr const char* kStars = "*********************************************************";
constexpr const char* kStarsLine = "*********************************************************\n";
constexpr const char* kLogFileBanner = "*** Trace Log File                                    ***\n";
constexpr const char* kLogEndBanner = "*** Trace Log End                                     ***\n";

// The report of a failed check is the only thing in progress across threads: one at a time.
std::atomic<bool> g_reportInProgress{false};

THM::CThreadMGR* threadManager()
{
    return THM::CThreadMGR::existingInstance();
}

// The administrator, without making one after the tear-down has deleted it.
TCSI::CObservablesAdmin* observablesAdmin()
{
    return TCSI::CObservablesAdmin::findInstance();
}

// A monitor message that the controller cannot execute: traced, and nothing else happens.
void traceMonitorProblem(const char* text, std::uint32_t code)
{
    g_trace.line(TCSI::kTraceWarning, text, code);
}

} // namespace

// ROOT holds Working; Working holds newStarting (default), Disconnected, Connected and
// AssertionFailed.
// Its entry starts the controller before Working is entered.
class CTraceController_ROOT : public FWK::CRootState {
public:
    explicit CTraceController_ROOT(CTraceController* owner) : m_owner(owner) {}
    void enterDefault() override
    {
        m_owner->startRoot();
        FWK::CRootState::enterDefault();
    }

private:
    CTraceController* m_owner;
};

class CTraceController_Working : public FWK::COrState<CTraceController> {
public:
    CTraceController_Working(CTraceController* owner, CTraceController_ROOT* root)
        : COrState(owner, root, {&CTraceController::onWorking, nullptr, nullptr})
    {
    }
};

using TraceLeaf = FWK::CLeaf<CTraceController>;

class CTraceController_newStarting : public TraceLeaf {
public:
    CTraceController_newStarting(CTraceController* owner, CTraceController_Working* working,
                                 CTraceController_ROOT* root)
        : TraceLeaf(owner, working, root,
                    {&CTraceController::onNewStarting, &CTraceController::enterNewStarting,
                     &CTraceController::exitNewStarting})
    {
    }
};

class CTraceController_Disconnected : public TraceLeaf {
public:
    CTraceController_Disconnected(CTraceController* owner, CTraceController_Working* working,
                                  CTraceController_ROOT* root)
        : TraceLeaf(owner, working, root,
                    {&CTraceController::onDisconnected, &CTraceController::enterDisconnected, nullptr})
    {
    }
};

class CTraceController_Connected : public TraceLeaf {
public:
    CTraceController_Connected(CTraceController* owner, CTraceController_Working* working, CTraceController_ROOT* root)
        : TraceLeaf(owner, working, root, {&CTraceController::onConnected, &CTraceController::enterConnected, nullptr})
    {
    }
};

class CTraceController_AssertionFailed : public TraceLeaf {
public:
    CTraceController_AssertionFailed(CTraceController* owner, CTraceController_Working* working,
                                     CTraceController_ROOT* root)
        : TraceLeaf(owner, working, root,
                    {&CTraceController::onAssertionFailedState, &CTraceController::enterAssertionFailed, nullptr})
    {
    }
};

CTraceController::CTraceController(FwThread* thread, std::vector<TraceLevelSetting> startLevels,
                                   std::int32_t monitorWaitMs)
    : FwReactive(thread), m_assertionDone(FwOsServiceFactory::instance().createEventFlag()),
      m_drainDone(FwOsServiceFactory::instance().createEventFlag()),
      m_completion(FwOsServiceFactory::instance().createEventFlag()),
      m_snapshotDone(FwOsServiceFactory::instance().createEventFlag()),
      m_version(std::make_unique<VER::CVersionInfo>("EmulatorTolvane300", 32, 30, 50)),
      m_startLevels(std::move(startLevels)), m_monitorWaitMs(std::clamp(monitorWaitMs, 0, kMonitorWaitMs))
{
    m_root = std::make_unique<CTraceController_ROOT>(this);
    m_working = std::make_unique<CTraceController_Working>(this, m_root.get());
    m_newStarting = std::make_unique<CTraceController_newStarting>(this, m_working.get(), m_root.get());
    m_disconnected = std::make_unique<CTraceController_Disconnected>(this, m_working.get(), m_root.get());
    m_connected = std::make_unique<CTraceController_Connected>(this, m_working.get(), m_root.get());
    m_assertionFailed = std::make_unique<CTraceController_AssertionFailed>(this, m_working.get(), m_root.get());
    m_root->setDefault(m_working.get());
    m_working->setDefault(m_newStarting.get());
    setRootState(m_root.get());
    setDeleteOnTerminate(false); // the manager deletes it

    OSSI::IOSServiceMGR::instance()->registerAbortHandler(&TCSI::onOsAssertion);
    OSSI::getCurrentTime(m_start);
    m_logController = std::make_unique<CLogController>(&m_levelControl, getThread());
}

CTraceController::~CTraceController()
{
    setRootState(nullptr);
    m_logToFile.store(nullptr);
    m_logToFileController.reset();
    m_logController.reset();
    SPDI::IProtokollPort* tracePort = m_tracePort.exchange(nullptr);
    SPDI::ISerialProtokollMGR::releasePort(m_monitorPort);
    SPDI::ISerialProtokollMGR::releasePort(tracePort);
    delete m_assertionDone;
    delete m_drainDone;
    delete m_completion;
    delete m_snapshotDone;
}

void CTraceController::setPorts(SPDI::IProtokollPort* tracePort, SPDI::IProtokollPort* monitorPort)
{
    m_monitorPort = monitorPort;
    m_tracePort.store(tracePort);
}

void CTraceController::drain()
{
    TCSI_ASSERT_AT(send(new evTCSDrain), 111);
    m_drainDone->wait(kFlagWaitMs);
}

void CTraceController::logSnapshot(std::vector<TCSI::CLogEntry>& entries)
{
    TCSI_ASSERT_AT(send(new evTCSLogSnapshot(&entries)), 118);
    m_snapshotDone->wait(-1);
}

TCSI::CWriterHandle CTraceController::createLogToFileWriter(const char* fileName)
{
    return TCSI::CWriterHandle(new CLogToFileWriter(fileName, m_logToFile.load()));
}

TCSI::CWriterHandle CTraceController::createLogWriter()
{
    return TCSI::CWriterHandle(new CLogWriter(m_logController.get()));
}

TCSI::CWriterHandle CTraceController::createTraceWriter()
{
    SPDI::IProtokollPort* port = m_tracePort.load();
    if (port == nullptr || m_state.load() == State::Disconnected || evTCSConnectionFailed::getPendingCount() != 0) {
        return TCSI::CWriterHandle(new TCSI::CNullWriter);
    }
    return port->createWriter();
}

void CTraceController::getTime(std::int32_t& seconds, std::int32_t& milliseconds) const
{
    OSSI::TimeValue now;
    OSSI::getCurrentTime(now);
    OSSI::TimeValue elapsed;
    OSSI::getTimeDifference(m_start, now, elapsed);
    seconds = elapsed.seconds;
    milliseconds = elapsed.microseconds / 1000;
}

bool CTraceController::isLogToFileEnabled() const
{
    CLogToFileController* controller = m_logToFile.load();
    return controller != nullptr && controller->isEnabled();
}

bool CTraceController::isConnected() const
{
    return m_state.load() != State::Disconnected;
}

void CTraceController::onAssertionFailed(std::uint32_t threadId, const char* sourcePath, std::int32_t line)
{
    if (g_reportInProgress.exchange(true)) {
        return;
    }
    auto* event = new evTCSAssertionFailed(threadId, sourcePath, line);
    if (send(event)) {
        m_assertionDone->wait(kFlagWaitMs);
    } else {
        delete event;
    }
    g_reportInProgress.store(false);
}

void CTraceController::waitForCompletion()
{
    if (m_completion->wait(kFlagWaitMs) == platform::kWaitSignalled) {
        return;
    }
    // See NOTE 2.
    const State state = m_state.load();
    if (state == State::NewStarting || state == State::Disconnected) {
        m_completion->wait(kFlagWaitMs);
    }
}

void CTraceController::onConnectionFailed()
{
    if (evTCSConnectionFailed::getPendingCount() >= kMaxPendingConnectionFailures) {
        return;
    }
    auto* event = new evTCSConnectionFailed;
    if (!send(event)) {
        delete event;
    }
}

void CTraceController::onMonitorReceived()
{
    TCSI_ASSERT_AT(send(new evTCSMonitorReceived), 207);
}

void CTraceController::onMonitorSent()
{
    TCSI_ASSERT_AT(send(new evTCSMonitorSent), 213);
}

void CTraceController::startRoot()
{
    m_logController->startBehavior();
}

std::int32_t CTraceController::onWorking(std::int32_t eventId)
{
    switch (eventId) {
    case evTCSAssertionFailed::kId: {
        auto* event = static_cast<evTCSAssertionFailed*>(getCurrentEvent());
        m_logController->logAssertion(event->threadId, event->sourcePath, event->line);
        m_assertionDone->signal();
        return kConsumed;
    }
    case evTCSInitLogToFileController::kId:
        if (m_logToFileController == nullptr) {
            m_logToFileController = std::make_unique<CLogToFileController>(getThread());
            m_logToFileController->startBehavior();
            m_logToFile.store(m_logToFileController.get());
        }
        return kConsumed;
    case evTCSDrain::kId:
        m_logController->flush();
        m_drainDone->signal();
        return kConsumed;
    case evTCSLogSnapshot::kId:
        m_logController->snapshot(*static_cast<evTCSLogSnapshot*>(getCurrentEvent())->entries);
        m_snapshotDone->signal();
        return kConsumed;
    default:
        return 0;
    }
}

void CTraceController::enterNewStarting()
{
    m_state.store(State::NewStarting);
    if (m_monitorWaitMs > 0) {
        getThread()->scheduleTimeout(m_monitorWaitMs, kMonitorWaitTimeoutId, this);
    }
    // Last: the start may run on another thread, and the event may be handled at once.
    TCSI_ASSERT_AT(send(new evTCSInitLogToFileController), 454);
    if (m_monitorWaitMs <= 0) {
        TCSI_ASSERT(send(new evTCSMonitorWaitOver));
    }
}

void CTraceController::exitNewStarting()
{
    getThread()->unscheduleTimeout(kMonitorWaitTimeoutId, this);
}

std::int32_t CTraceController::onNewStarting(std::int32_t eventId)
{
    const bool waitOver = eventId == evTCSMonitorWaitOver::kId ||
                          (eventId == FwEvent::kTimeoutEventId &&
                           static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == kMonitorWaitTimeoutId);
    if (waitOver) {
        FWK::changeState(m_root.get(), m_disconnected.get());
        return kConsumed;
    }
    if (eventId == evTCSMonitorReceived::kId) {
        executeMonitorCommand();
        FWK::changeState(m_root.get(), m_connected.get());
        return kConsumed;
    }
    return 0;
}

void CTraceController::enterDisconnected()
{
    m_state.store(State::Disconnected);
    m_levelControl.resetAllToDefaults();
    m_levelControl.applyLevels(m_startLevels);
    writeStartupTraces();
    m_completion->signal();
}

std::int32_t CTraceController::onDisconnected(std::int32_t eventId)
{
    if (eventId == evTCSMonitorReceived::kId) {
        executeMonitorCommand();
        FWK::changeState(m_root.get(), m_connected.get());
        return kConsumed;
    }
    return 0;
}

void CTraceController::enterConnected()
{
    m_state.store(State::Connected);
    writeStartupTraces();
}

// See NOTE 3.
void CTraceController::writeStartupTraces()
{
    TCSI::CStartupTraceBuffer::instance().release(*this, g_trace);
}

std::int32_t CTraceController::onConnected(std::int32_t eventId)
{
    switch (eventId) {
    case evTCSMonitorReceived::kId:
        executeMonitorCommand();
        return kConsumed;
    case evTCSConnectionFailed::kId:
        FWK::changeState(m_root.get(), m_disconnected.get());
        return kConsumed;
    case evTCSAssertionFailed::kId: {
        auto* event = static_cast<evTCSAssertionFailed*>(getCurrentEvent());
        m_logController->logAssertion(event->threadId, event->sourcePath, event->line);
        sendAssertion(event->threadId, event->sourcePath, event->line);
        FWK::changeState(m_root.get(), m_assertionFailed.get());
        return kConsumed;
    }
    default:
        return 0;
    }
}

void CTraceController::enterAssertionFailed()
{
    m_state.store(State::AssertionFailed);
}

std::int32_t CTraceController::onAssertionFailedState(std::int32_t eventId)
{
    if (eventId == evTCSMonitorSent::kId) {
        m_assertionDone->signal();
        FWK::changeState(m_root.get(), m_connected.get());
        return kConsumed;
    }
    if (eventId == evTCSMonitorReceived::kId) {
        executeMonitorCommand();
        return kConsumed;
    }
    return 0;
}

void CTraceController::sendAssertion(std::uint32_t threadId, const char* sourcePath, std::int32_t line)
{
    if (m_monitorPort == nullptr) {
        return;
    }
    TCSI::CWriterHandle message = m_monitorPort->createWriter();
    message->writeULong(kAnswerAssertion).writeULong(threadId).writeCString(sourcePath).writeLong(line);
}

void CTraceController::executeMonitorCommand()
{
    std::unique_ptr<BTI::ITypedReader> message = m_monitorPort != nullptr ? m_monitorPort->getNextMessage() : nullptr;
    if (message == nullptr) {
        return;
    }
    // The values of a command are fixed-size numbers: a message that ends early is incomplete.
    auto complete = [&](std::int32_t bytes) { return message->getCurrentPos() == bytes; };
    std::uint32_t code = 0;
    message->readULong(code);
    if (!complete(4)) {
        traceMonitorProblem("Monitor message too short for a command: bytes ",
                            static_cast<std::uint32_t>(message->getCurrentPos()));
        return;
    }
    switch (code) {
    case kCommandConnect: {
        TCSI::CWriterHandle answer = m_monitorPort->createWriter();
        answer->writeULong(kAnswerVersion).writeString(m_version->getVersionStringWithBuild());
        m_levelControl.writeObservables(*answer);
        answer->flush();
        answer->writeULong(kAnswerThreads);
        if (THM::CThreadMGR* threads = threadManager()) {
            threads->writeThreadNames(*answer);
        }
        answer->flush();
        answer->writeULong(kAnswerValues);
        if (TCSI::CObservablesAdmin* admin = observablesAdmin()) {
            admin->writeValueObservables(*answer);
        }
        answer->flush();
        break;
    }
    case kCommandListValues: {
        TCSI::CWriterHandle answer = m_monitorPort->createWriter();
        answer->writeULong(kAnswerValues);
        if (TCSI::CObservablesAdmin* admin = observablesAdmin()) {
            admin->writeValueObservables(*answer);
        }
        break;
    }
    case kCommandListReactives: {
        TCSI::CWriterHandle answer = m_monitorPort->createWriter();
        answer->writeULong(kAnswerReactives);
        if (TCSI::CObservablesAdmin* admin = observablesAdmin()) {
            admin->writeReactiveObservables(*answer);
        }
        break;
    }
    case kCommandSetLevel: {
        std::uint32_t id = 0;
        std::uint32_t level = 0;
        message->readULong(id).readULong(level);
        if (!complete(12)) {
            traceMonitorProblem("Monitor command incomplete: ", code);
            return;
        }
        m_levelControl.setLevel(id, static_cast<std::int32_t>(level));
        break;
    }
    case kCommandSetAllLevels: {
        std::uint32_t level = 0;
        message->readULong(level);
        if (!complete(8)) {
            traceMonitorProblem("Monitor command incomplete: ", code);
            return;
        }
        m_levelControl.setAllLevels(static_cast<std::int32_t>(level));
        break;
    }
    case kCommandResetLevels:
        m_levelControl.resetAllLevels();
        break;
    case kCommandCheckConfiguration:
        checkConfiguration();
        break;
    case kCommandDumpLog:
        dumpLog();
        break;
    case kCommandListLiveObjects: {
        TCSI::CWriterHandle answer = m_monitorPort->createWriter();
        answer->writeULong(kAnswerLiveObjects);
        if (TCSI::CObservablesAdmin* admin = observablesAdmin()) {
            admin->writeLiveObjects(*answer);
        }
        break;
    }
    default:
        traceMonitorProblem("Monitor command unknown: ", code);
        break;
    }
}

void CTraceController::checkConfiguration()
{
    std::string report;
    THM::CThreadMGR* threads = threadManager();
    if (g_trace.isEnabled(TCSI::kTraceWarning) && threads != nullptr && threads->getConfigurationReport(report)) {
        TCSI::CTraceWriter record(g_trace.getId(), TCSI::kTraceWarning, TCSI::kCategoryDefault, createTraceWriter());
        record.writeString(report);
    }
    m_completion->signal();
}

void CTraceController::dumpLog()
{
    auto banner = [this](const char* middle) {
        TCSI::CTraceWriter record(g_trace.getId(), TCSI::kTraceInfo, TCSI::kCategoryMaster, createTraceWriter());
        record.writeCString(kStarsLine).writeCString(middle).writeCString(kStars);
    };
    banner(kLogFileBanner);
    {
        TCSI::CWriterHandle copy = createTraceWriter();
        m_logController->copyLogFiles(*copy);
    }
    banner(kLogEndBanner);
}

} // namespace TCS

// NOTE 1: the observables return to their default levels when the controller finds no monitor
// and when the monitor's connection is lost. The levels the program was started with (its
// command line) are set again right after, so that they hold for the whole run unless a
// monitor changes them; a monitor's changes reach the current levels only, never the console's
// (CTraceObservable), so that the console's levels are the start levels throughout.

// NOTE 2: the controller's wait for a monitor runs on the framework's tick and the start-up's
// wait for completion on the host's clock; both last 2000 ms from nearly the same moment, and the
// start-up's often ended first. The records of the steps that follow then went to the trace port
// only, for no monitor, and not to the console (they go to both now). So while the controller is still waiting for its
// monitor when the 2000 ms are over, the start-up waits once more, at most another 2000 ms.
// The same holds in Disconnected: the state is set when its entry begins, so that the records
// kept from the start go to the console, but the flag is signalled only once they are written.
// On a loaded host the 2000 ms could end in between, and the start went on while the kept
// records were still being written (an end-to-end test read the console then and missed them).
// A Disconnected entry that is done has signalled the flag, and the second wait takes it at once.

// NOTE 3: records written before the trace controller existed were kept (CStartupTraceBuffer).
// They are written once the controller knows where its records go: when it first enters
// Disconnected (to the console) or Connected (to the console and the monitor), after the levels
// of the start are set. Only the first entry writes them; the buffer is released then.
