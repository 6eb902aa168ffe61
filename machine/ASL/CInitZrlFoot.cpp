#include "machine/ASL/CInitZrlFoot.h"

#include "framework/statecharts/FwStateMachine.h"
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

#include <utility>

namespace ASL {

namespace {

void initTrace(const char* text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

} // namespace

// ROOT > working (default), terminationPrepared; working > initZrlFootIdle (default), initRunning;
// initZrlFootIdle > idle (default), sendingCommandFailed; initRunning > gettingBootloaderVersion
// (default), gettingHardwareVersion, gettingMode, startingApplication, gettingResolutionX,
// gettingResolutionY. A failure leaves initRunning or initZrlFootIdle and enters initZrlFootIdle
// again, then sendingCommandFailed.
class CInitZrlFoot::CStatechart {
public:
    using Init = CInitZrlFoot;
    using Leaf = FWK::CLeaf<Init>;
    using Composite = FWK::COrState<Init>;

    explicit CStatechart(Init* owner)
        : working(owner, &root, {}), terminationPrepared(owner, &root, &root, {}),
          initZrlFootIdle(owner, &working, {nullptr, &Init::enterInitZrlFootIdle}), initRunning(owner, &working, {}),
          idle(owner, &initZrlFootIdle, &root, {&Init::onEvent}),
          sendingCommandFailed(owner, &initZrlFootIdle, &root, {&Init::onEvent, &Init::enterSendingCommandFailed}),
          gettingBootloaderVersion(owner, &initRunning, &root, {&Init::onEvent, &Init::enterGettingBootloaderVersion}),
          gettingHardwareVersion(owner, &initRunning, &root, {&Init::onEvent, &Init::enterGettingHardwareVersion}),
          gettingMode(owner, &initRunning, &root, {&Init::onEvent, &Init::enterGettingMode}),
          startingApplication(owner, &initRunning, &root, {&Init::onEvent, &Init::enterStartingApplication}),
          gettingResolutionX(owner, &initRunning, &root, {&Init::onEvent, &Init::enterGettingResolutionX}),
          gettingResolutionY(owner, &initRunning, &root, {&Init::onEvent, &Init::enterGettingResolutionY})
    {
        root.setDefault(&working);
        working.setDefault(&initZrlFootIdle);
        initZrlFootIdle.setDefault(&idle);
        initRunning.setDefault(&gettingBootloaderVersion);
    }

    FWK::CRootState root;
    Composite working;
    Leaf terminationPrepared;
    Composite initZrlFootIdle;
    Composite initRunning;
    Leaf idle;
    Leaf sendingCommandFailed;
    Leaf gettingBootloaderVersion;
    Leaf gettingHardwareVersion;
    Leaf gettingMode;
    Leaf startingApplication;
    Leaf gettingResolutionX;
    Leaf gettingResolutionY;

    // The leaves' rows first. A done in gettingMode is that of the start of the application (see
    // NOTE 2): no row takes it. A prepare-terminate ends a run without a report (see NOTE 1).
    const FWK::CTransition<Init> table[18] = {
        {&gettingBootloaderVersion, kDone, nullptr, nullptr, &gettingHardwareVersion},
        {&gettingHardwareVersion, kDone, &Init::isDownloadNecessary, &Init::onDownloadIsNecessary, &idle},
        {&gettingHardwareVersion, kDone, nullptr, nullptr, &gettingMode},
        {&gettingMode, evASLModeIs::kId, &Init::isModeA, &Init::startResolutionX, &gettingResolutionX},
        {&gettingMode, evASLModeIs::kId, &Init::isModeP, &Init::readApplicationVersion, &startingApplication},
        {&startingApplication, kDone, nullptr, nullptr, &gettingMode},
        {&gettingResolutionX, evASLResolutionIs::kId, nullptr, &Init::startResolutionY, &gettingResolutionY},
        {&gettingResolutionX, kFailed, nullptr, &Init::markResolutionFailed, &sendingCommandFailed},
        {&gettingResolutionX, kTimeout, nullptr, &Init::clearVersions, &sendingCommandFailed},
        {&gettingResolutionY, evASLResolutionIs::kId, nullptr, &Init::onApplicationStarted, &idle},
        {&gettingResolutionY, kFailed, nullptr, &Init::markResolutionFailed, &sendingCommandFailed},
        {&gettingResolutionY, kTimeout, nullptr, &Init::clearVersions, &sendingCommandFailed},
        {&initRunning, kFailed, nullptr, nullptr, &sendingCommandFailed},
        {&initRunning, kTimeout, nullptr, nullptr, &sendingCommandFailed},
        {&initZrlFootIdle, kDone, nullptr, nullptr, &gettingBootloaderVersion},
        {&initZrlFootIdle, kFailed, nullptr, nullptr, &sendingCommandFailed},
        // The foot did not answer its first version request.
        {&initZrlFootIdle, kTimeout, nullptr, &Init::clearVersions, &sendingCommandFailed},
        {&working, evASLDoPrepareTerminate::kId, nullptr, nullptr, &terminationPrepared},
    };

private:
    static constexpr std::int32_t kDone = evASLCommandDone::kId;
    static constexpr std::int32_t kFailed = evASLCommandFailed::kId;
    static constexpr std::int32_t kTimeout = evASLCommandTimeout::kId;
};

CInitZrlFoot::CInitZrlFoot(CZRLReader* reader, CZRLWriter* writer, FwThread* thread)
    : FwReactive(thread), CZrlCommand(reader, writer), m_statechart(std::make_unique<CStatechart>(this))
{
    TCSI_ASSERT(thread != nullptr);
    setRootState(&m_statechart->root);
}

CInitZrlFoot::~CInitZrlFoot()
{
    setRootState(nullptr);
}

CInitZrlFoot::State CInitZrlFoot::getState() const
{
    const CStatechart& chart = *m_statechart;
    const std::pair<const FwState*, State> leaves[] = {
        {&chart.sendingCommandFailed, State::sendingCommandFailed},
        {&chart.gettingBootloaderVersion, State::gettingBootloaderVersion},
        {&chart.gettingHardwareVersion, State::gettingHardwareVersion},
        {&chart.gettingMode, State::gettingMode},
        {&chart.startingApplication, State::startingApplication},
        {&chart.gettingResolutionX, State::gettingResolutionX},
        {&chart.gettingResolutionY, State::gettingResolutionY},
        {&chart.terminationPrepared, State::terminationPrepared},
    };
    const FwState* active = chart.root.getActiveLeaf();
    return FWK::valueOfLeaf(active, leaves, State::idle);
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

std::int32_t CInitZrlFoot::onEvent(std::int32_t eventId)
{
    return FWK::takeTransition(*this, &m_statechart->root, m_statechart->table, eventId);
}

bool CInitZrlFoot::isDownloadNecessary() const
{
    TCSI_ASSERT(m_download != nullptr);
    return m_download->isUpdateNecessary();
}

bool CInitZrlFoot::isModeA() const
{
    return static_cast<const evASLModeIs*>(getCurrentEvent())->mode == 'a';
}

bool CInitZrlFoot::isModeP() const
{
    return static_cast<const evASLModeIs*>(getCurrentEvent())->mode == 'p';
}

void CInitZrlFoot::startResolutionX()
{
    TCSI_ASSERT(m_resolutionX != nullptr);
    m_resolutionX->clear();
    run(m_resolutionX);
}

void CInitZrlFoot::startResolutionY()
{
    TCSI_ASSERT(m_resolutionY != nullptr);
    m_resolutionY->clear();
    run(m_resolutionY);
}

void CInitZrlFoot::clearVersions()
{
    TCSI_ASSERT(m_versions != nullptr);
    m_versions->clear();
}

void CInitZrlFoot::enterInitZrlFootIdle()
{
    initTrace("initZrlFootIdle");
}

void CInitZrlFoot::enterSendingCommandFailed()
{
    initTrace("ZRL-Command execution command CInitZrlFoot failed.");
    getRequester()->onCommandFailed();
    finish();
    initTrace("CInitZrlFoot: sendingCommandFailed");
}

void CInitZrlFoot::enterGettingMode()
{
    run(m_mode);
}

void CInitZrlFoot::enterStartingApplication()
{
    initTrace("startingApplication");
    run(m_startApplication);
}

void CInitZrlFoot::enterGettingResolutionX()
{
    initTrace("gettingResolutionX");
}

void CInitZrlFoot::enterGettingResolutionY()
{
    initTrace("gettingResolutionY");
}

void CInitZrlFoot::readVersion(char letter)
{
    switch (letter) {
    case 'E':
        initTrace("gettingApplicationVersion");
        break;
    case 'B':
        initTrace("getBootloaderVersion");
        break;
    default:
        initTrace("getHardwareVersion");
        break;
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
