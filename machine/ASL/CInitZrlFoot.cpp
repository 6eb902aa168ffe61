#include "machine/ASL/CInitZrlFoot.h"

#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CDownload.h"
#include "machine/ASL/CGetMode.h"
#include "machine/ASL/CGetResolutionX.h"
#include "machine/ASL/CGetResolutionY.h"
#include "machine/ASL/CGetVersion.h"
#include "machine/ASL/CStartApplication.h"
#include "machine/ASL/CZRLWriter.h"
#include "machine/ASL/CZrlVersions.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

namespace {

void initTrace(const char* text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

} // namespace

CInitZrlFoot::CInitZrlFoot(CZRLReader* reader, CZRLWriter* writer, FwThread* thread)
    : FwReactive(thread), CZrlCommand(reader, writer)
{
    TCSI_ASSERT(thread != nullptr);
}

bool CInitZrlFoot::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

void CInitZrlFoot::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLDoPrepareTerminate(token));
}

void CInitZrlFoot::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    m_resolutionFailed = false;
    setRequester(requester);
    setExecutor(executor);
    readVersion('E');
}

// ---- Callbacks ----

void CInitZrlFoot::onCommandDone()
{
    post(new evASLCommandDone);
}

void CInitZrlFoot::onCommandFailed()
{
    post(new evASLCommandFailed);
}

void CInitZrlFoot::onCommandTimeout()
{
    post(new evASLCommandTimeout);
}

void CInitZrlFoot::onModeIs(char mode)
{
    post(new evASLModeIs(mode));
}

void CInitZrlFoot::onResolutionIs(float value)
{
    post(new evASLResolutionIs(value));
}

void CInitZrlFoot::onApplicationStarted()
{
    initTrace("applicationStarted");
    getRequester()->onApplicationStarted();
    finish();
}

void CInitZrlFoot::onDownloadIsNecessary()
{
    initTrace("downloadIsNecessary");
    getRequester()->onDownloadIsNecessary();
    finish();
}

void CInitZrlFoot::onPageSizeIs(std::uint8_t)
{
    TCSI_ASSERT(false && "the foot initialisation asks for no page size");
}

// ---- Statechart ----

void CInitZrlFoot::enterRootDefault()
{
    enterIdle(State::idle);
}

bool CInitZrlFoot::inRunning() const
{
    return m_state != State::idle && m_state != State::sendingCommandFailed && m_state != State::terminationPrepared;
}

std::int32_t CInitZrlFoot::dispatchToRoot(std::int32_t eventId)
{
    if (!isBehaviorStarted() || m_state == State::terminationPrepared) {
        // Once termination is prepared, late answers of the steps are dropped (see NOTE 1).
        return kNotConsumed;
    }
    if (eventId == evASLDoPrepareTerminate::kId) {
        // A run in progress ends without a report.
        m_state = State::terminationPrepared;
        return kConsumed;
    }
    return inRunning() ? dispatchRunning(eventId) : dispatchIdle(eventId);
}

std::int32_t CInitZrlFoot::dispatchIdle(std::int32_t eventId)
{
    switch (eventId) {
    case evASLCommandDone::kId:
        enterRunning(State::gettingBootloaderVersion);
        return kConsumed;
    case evASLCommandFailed::kId:
        fail(false);
        return kConsumed;
    case evASLCommandTimeout::kId:
        // The foot did not answer its first version request.
        fail(true);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CInitZrlFoot::dispatchRunning(std::int32_t eventId)
{
    const bool done = eventId == evASLCommandDone::kId;
    const bool failed = eventId == evASLCommandFailed::kId;
    const bool timeout = eventId == evASLCommandTimeout::kId;
    switch (m_state) {
    case State::gettingBootloaderVersion:
        if (done) {
            enterRunning(State::gettingHardwareVersion);
            return kConsumed;
        }
        break;
    case State::gettingHardwareVersion:
        if (!done) {
            break;
        }
        TCSI_ASSERT(m_download != nullptr);
        if (m_download->isUpdateNecessary()) {
            onDownloadIsNecessary();
            enterIdle(State::idle);
            return kConsumed;
        }
        enterRunning(State::gettingMode);
        return kConsumed;
    case State::gettingMode:
        if (eventId == evASLModeIs::kId) {
            const char mode = static_cast<evASLModeIs*>(getCurrentEvent())->mode;
            if (mode == 'a') {
                TCSI_ASSERT(m_resolutionX != nullptr);
                m_resolutionX->clear();
                run(m_resolutionX);
                enterRunning(State::gettingResolutionX);
                return kConsumed;
            }
            if (mode == 'p') {
                readVersion('E');
                enterRunning(State::startingApplication);
                return kConsumed;
            }
            return kNotConsumed;
        }
        // A done here is that of the start of the application (see NOTE 2): dropped.
        break;
    case State::startingApplication:
        if (done) {
            enterRunning(State::gettingMode);
            return kConsumed;
        }
        break;
    case State::gettingResolutionX:
    case State::gettingResolutionY:
        if (eventId == evASLResolutionIs::kId) {
            if (m_state == State::gettingResolutionY) {
                onApplicationStarted();
                enterIdle(State::idle);
                return kConsumed;
            }
            TCSI_ASSERT(m_resolutionY != nullptr);
            m_resolutionY->clear();
            run(m_resolutionY);
            enterRunning(State::gettingResolutionY);
            return kConsumed;
        }
        if (failed) {
            m_resolutionFailed = true;
            fail(false);
            return kConsumed;
        }
        if (timeout) {
            fail(true);
            return kConsumed;
        }
        return kNotConsumed;
    default:
        return kNotConsumed;
    }
    if (failed || timeout) {
        fail(false);
        return kConsumed;
    }
    return kNotConsumed;
}

void CInitZrlFoot::enterRunning(State leaf)
{
    m_state = leaf;
    switch (leaf) {
    case State::gettingBootloaderVersion:
        readVersion('B');
        break;
    case State::gettingHardwareVersion:
        readVersion('H');
        break;
    case State::gettingMode:
        run(m_mode);
        break;
    case State::startingApplication:
        initTrace("startingApplication");
        run(m_startApplication);
        break;
    case State::gettingResolutionX:
        initTrace("gettingResolutionX");
        break;
    case State::gettingResolutionY:
        initTrace("gettingResolutionY");
        break;
    default:
        TCSI_ASSERT(false && "not a state of initRunning");
    }
}

void CInitZrlFoot::enterIdle(State leaf)
{
    m_state = leaf;
    initTrace("initZrlFootIdle");
    if (leaf != State::sendingCommandFailed) {
        return;
    }
    initTrace("ZRL-Command execution command CInitZrlFoot failed.");
    getRequester()->onCommandFailed();
    finish();
    initTrace("CInitZrlFoot: sendingCommandFailed");
}

void CInitZrlFoot::fail(bool clearVersions)
{
    if (clearVersions) {
        TCSI_ASSERT(m_versions != nullptr);
        m_versions->clear();
    }
    enterIdle(State::sendingCommandFailed);
}

void CInitZrlFoot::readVersion(char letter)
{
    switch (letter) {
    case 'E': initTrace("gettingApplicationVersion"); break;
    case 'B': initTrace("getBootloaderVersion"); break;
    default: initTrace("getHardwareVersion"); break;
    }
    TCSI_ASSERT(m_version != nullptr);
    CGetVersion::setCommandLetter(letter);
    run(m_version);
}

void CInitZrlFoot::run(CZrlCommand* command)
{
    TCSI_ASSERT(m_runner != nullptr && command != nullptr);
    m_runner->execute(command, this);
}

void CInitZrlFoot::post(FwEvent* event)
{
    postOrAssert(*this, event);
}

} // namespace ASL

// NOTE 1: The machine went back to its idle state on a prepare-terminate during a run, where a
// late answer of a step still queued on the runner started the initialisation again while the
// main statechart closed the port. Here the object enters terminationPrepared at once, in a run
// or not, and drops everything after it; the run ends without a report as before.
//
// NOTE 2: In the bootloader branch the application-version read is queued before the start of the
// application, so its done moves the run on to gettingMode, which queues the mode request behind
// the start. The start's done then arrives in gettingMode and is dropped; its failure ends the
// run. The mode the foot reports afterwards decides again.
