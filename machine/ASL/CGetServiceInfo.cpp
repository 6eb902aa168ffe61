#include "machine/ASL/CGetServiceInfo.h"

#include "framework/statecharts/FwStateMachine.h"
#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CGetChassisNumber.h"
#include "machine/ASL/CGetProductionDate.h"
#include "machine/ASL/CGetSerialNumber.h"
#include "machine/ASL/CGetVersion.h"
#include "machine/ASL/CZRLWriter.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace ASL {

namespace {

void traceStep(const char* text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

} // namespace

// ROOT > working (default), terminationPrepared; working > versionsIdle (default), gettingVersions,
// gettingNumbers; versionsIdle > idle (default), sendingCommandFailed; gettingVersions >
// gettingApplicationVersion (default), gettingHardwareVersion; gettingNumbers > pause (default),
// gettingSerialNumber, gettingChassisNumber, gettingProductionDate. The steps of a run are the
// entries of the states that wait for their answers.
class CGetServiceInfo::CStatechart {
public:
    using Info = CGetServiceInfo;
    using Leaf = FWK::CLeaf<Info>;
    using Composite = FWK::COrState<Info>;

    explicit CStatechart(Info* owner)
        : working(owner, &root, {}), terminationPrepared(owner, &root, &root, {}),
          versionsIdle(owner, &working, {nullptr, &Info::enterVersionsIdle}),
          gettingVersions(owner, &working, {nullptr, &Info::enterGettingVersions}),
          gettingNumbers(owner, &working, {nullptr, &Info::enterGettingNumbers}),
          idle(owner, &versionsIdle, &root, {&Info::onEvent}),
          sendingCommandFailed(owner, &versionsIdle, &root, {&Info::onEvent, &Info::enterSendingCommandFailed}),
          gettingApplicationVersion(owner, &gettingVersions, &root,
                                    {&Info::onEvent, &Info::enterGettingApplicationVersion}),
          gettingHardwareVersion(owner, &gettingVersions, &root, {&Info::onEvent, &Info::enterGettingHardwareVersion}),
          pause(owner, &gettingNumbers, &root, {&Info::onEvent, &Info::enterPause, &Info::exitPause}),
          gettingSerialNumber(owner, &gettingNumbers, &root, {&Info::onEvent, &Info::enterGettingSerialNumber}),
          gettingChassisNumber(owner, &gettingNumbers, &root, {&Info::onEvent, &Info::enterGettingChassisNumber}),
          gettingProductionDate(owner, &gettingNumbers, &root, {&Info::onEvent, &Info::enterGettingProductionDate})
    {
        root.setDefault(&working);
        working.setDefault(&versionsIdle);
        versionsIdle.setDefault(&idle);
        gettingVersions.setDefault(&gettingApplicationVersion);
        gettingNumbers.setDefault(&pause);
    }

    FWK::CRootState root;
    Composite working;
    Leaf terminationPrepared;
    Composite versionsIdle;
    Composite gettingVersions;
    Composite gettingNumbers;
    Leaf idle;
    Leaf sendingCommandFailed;
    Leaf gettingApplicationVersion;
    Leaf gettingHardwareVersion;
    Leaf pause;
    Leaf gettingSerialNumber;
    Leaf gettingChassisNumber;
    Leaf gettingProductionDate;

    // The leaves' rows first. A failure of a request ends the run; in pause no request runs.
    // From versionsIdle a failure leaves it and enters it again.
    const FWK::CTransition<Info> table[18] = {
        {&gettingApplicationVersion, kDone, nullptr, nullptr, &gettingHardwareVersion},
        {&gettingHardwareVersion, kDone, nullptr, nullptr, &gettingNumbers},
        // A done that comes in pause is dropped; only the timer leaves it.
        {&pause, evASLTimeElapsed::kId, nullptr, nullptr, &gettingSerialNumber},
        {&gettingSerialNumber, kDone, nullptr, nullptr, &gettingChassisNumber},
        {&gettingSerialNumber, kFailed, nullptr, nullptr, &sendingCommandFailed},
        {&gettingSerialNumber, kTimeout, nullptr, nullptr, &sendingCommandFailed},
        {&gettingChassisNumber, kDone, nullptr, nullptr, &gettingProductionDate},
        {&gettingChassisNumber, kFailed, nullptr, nullptr, &sendingCommandFailed},
        {&gettingChassisNumber, kTimeout, nullptr, nullptr, &sendingCommandFailed},
        {&gettingProductionDate, kDone, nullptr, &Info::sendCommandDone, &idle},
        {&gettingProductionDate, kFailed, nullptr, nullptr, &sendingCommandFailed},
        {&gettingProductionDate, kTimeout, nullptr, nullptr, &sendingCommandFailed},
        {&versionsIdle, kDone, nullptr, nullptr, &gettingVersions},
        {&versionsIdle, kFailed, nullptr, nullptr, &sendingCommandFailed},
        {&versionsIdle, kTimeout, nullptr, nullptr, &sendingCommandFailed},
        {&gettingVersions, kFailed, nullptr, nullptr, &sendingCommandFailed},
        {&gettingVersions, kTimeout, nullptr, nullptr, &sendingCommandFailed},
        {&working, evASLDoPrepareTerminate::kId, nullptr, nullptr, &terminationPrepared},
    };

private:
    static constexpr std::int32_t kDone = evASLCommandDone::kId;
    static constexpr std::int32_t kFailed = evASLCommandFailed::kId;
    static constexpr std::int32_t kTimeout = evASLCommandTimeout::kId;
};

CGetServiceInfo::CGetServiceInfo(CZRLReader* reader, CZRLWriter* writer, FwThread* thread)
    : FwReactive(thread), CZrlCommand(reader, writer), m_statechart(std::make_unique<CStatechart>(this))
{
    TCSI_ASSERT(thread != nullptr);
    setRootState(&m_statechart->root);
}

CGetServiceInfo::~CGetServiceInfo()
{
    setRootState(nullptr);
}

CGetServiceInfo::State CGetServiceInfo::getState() const
{
    const CStatechart& chart = *m_statechart;
    const std::pair<const FwState*, State> leaves[] = {
        {&chart.sendingCommandFailed, State::sendingCommandFailed},
        {&chart.gettingApplicationVersion, State::gettingApplicationVersion},
        {&chart.gettingHardwareVersion, State::gettingHardwareVersion},
        {&chart.pause, State::pause},
        {&chart.gettingSerialNumber, State::gettingSerialNumber},
        {&chart.gettingChassisNumber, State::gettingChassisNumber},
        {&chart.gettingProductionDate, State::gettingProductionDate},
        {&chart.terminationPrepared, State::terminationPrepared},
    };
    const FwState* active = chart.root.getActiveLeaf();
    return FWK::valueOfLeaf(active, leaves, State::idle);
}

bool CGetServiceInfo::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

void CGetServiceInfo::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLDoPrepareTerminate(token));
}

void CGetServiceInfo::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    setRequester(requester);
    setExecutor(executor);
    traceStep("gettingBootloaderVersion");
    runVersion('B');
}

void CGetServiceInfo::onCommandDone()
{
    post(new evASLCommandDone);
}

void CGetServiceInfo::onCommandFailed()
{
    post(new evASLCommandFailed);
}

void CGetServiceInfo::onCommandTimeout()
{
    post(new evASLCommandTimeout);
}

void CGetServiceInfo::onPageSizeIs(std::uint8_t)
{
    TCSI_ASSERT(false && "the service information asks for no page size");
}

void CGetServiceInfo::onTimeout(MSGI::CMsgTimer*)
{
    post(new evASLTimeElapsed);
}

std::int32_t CGetServiceInfo::onEvent(std::int32_t eventId)
{
    return FWK::takeTransition(*this, &m_statechart->root, m_statechart->table, eventId);
}

void CGetServiceInfo::enterVersionsIdle()
{
    traceStep("versionsIdle");
}

void CGetServiceInfo::enterSendingCommandFailed()
{
    g_trace.line(TCSI::kTraceError, "ZRL-Command execution command CGetServiceInfo failed.");
    getRequester()->onCommandFailed();
    finish();
}

void CGetServiceInfo::enterGettingVersions()
{
    traceStep("gettingVersions");
}

void CGetServiceInfo::enterGettingApplicationVersion()
{
    traceStep("gettingApplicationVersion");
    runVersion('E');
}

void CGetServiceInfo::enterGettingHardwareVersion()
{
    traceStep("gettingHardwareVersion");
    runVersion('H');
}

void CGetServiceInfo::enterGettingNumbers()
{
    traceStep("gettingNumbers");
}

void CGetServiceInfo::enterPause()
{
    startCyclicTimer(kPauseMs);
}

void CGetServiceInfo::exitPause()
{
    stopTimer();
}

// See NOTE 1 for the names.
void CGetServiceInfo::enterGettingSerialNumber()
{
    traceStep("gettingChassisNumber");
    run(m_chassisNumber);
}

void CGetServiceInfo::enterGettingChassisNumber()
{
    traceStep("gettingSerialNumber");
    run(m_serialNumber);
}

void CGetServiceInfo::enterGettingProductionDate()
{
    traceStep("gettingProductionDate");
    run(m_productionDate);
}

void CGetServiceInfo::sendCommandDone()
{
    traceStep("sendCommandDone");
    reportDone();
}

void CGetServiceInfo::run(CZrlCommand* request)
{
    TCSI_ASSERT(m_runner != nullptr && request != nullptr);
    m_runner->execute(request, this);
}

void CGetServiceInfo::runVersion(char letter)
{
    TCSI_ASSERT(m_version != nullptr);
    CGetVersion::setCommandLetter(letter);
    run(m_version);
}

void CGetServiceInfo::post(FwEvent* event)
{
    postOrAssert(*this, event);
}

} // namespace ASL

// NOTE 1: The state gettingSerialNumber waits for the chassis number and gettingChassisNumber for
// the serial number: the states are named one step ahead of what they wait for. The order on the
// foot link (chassis number, serial number, production date) and the traces are what counts.
