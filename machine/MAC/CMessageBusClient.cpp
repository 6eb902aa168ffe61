/*
 * Receives mode requests from the message bus and forwards each as one call to the mode controller
 * or, for the initial mode, to the investigator. Requests that carry a sub-mode pass
 * isKnownSubMode() first. Beside that it holds two parameter set packers, loaded in
 * readConfiguration(), and saves the history set from its change callback. initialize() and
 * prepareTerminate() bracket the time on the bus.
 */
#include "machine/MAC/CMessageBusClient.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/RunModes.h"
#include "machine/MAC/CStartupModeInvestigator.h"
#include "machine/MAC/MacTrace.h"
#include "machine/MACI/IMachineController.h"
#include "messaging/MSBI/CMsgAllowChangeRunMode.h"
#include "messaging/MSBI/CMsgEnterProductionTestMode.h"
#include "messaging/MSBI/CMsgEnterServiceMode.h"
#include "messaging/MSBI/CMsgEnterSetupMode.h"
#include "messaging/MSBI/CMsgEnterStitchRegulatorMode.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/assertionFailed.h"

#include <string>

namespace MAC {

namespace {

// The bus messages of the mode requests, in the order they are accepted.
constexpr std::int32_t kAcceptedBusIds[] = {23, 15, 13, 19, 20, 18, 17, 16, 14, 21, 22};

// Whether the sub-mode a bus message asks for is one; else an Error naming the message, and the
// request goes no further (the mode stays).
bool isKnownSubMode(const MSBI::CMsg& message, std::int32_t subMode)
{
    // The check sees the sub-mode alone, not whether it fits the run mode that the message stands
    // for.
    if (SYMI::isSubMode(subMode)) {
        return true;
    }
    g_trace.line(TCSI::kTraceError, std::string(message.getName()) + ": SubMode " + std::to_string(subMode) +
                                        " names no mode; the mode stays");
    return false;
}

} // namespace

// Both packers are made here but stay unloaded until readConfiguration(). The mode controller is
// kept as a plain pointer, is not owned, and has to outlive this client.
CMessageBusClient::CMessageBusClient(const std::string& name, MACI::IMachineController* modeController,
                                     FwThread* thread)
    : MSBI::CMsgBusClient(thread), m_name(name), m_modeController(modeController),
      m_historyPacker(std::make_unique<PARI::CPublicParamSetPacker>(kHistorySet)),
      m_machinePacker(std::make_unique<PARI::CPublicParamSetPacker>(name))
{
    TCSI_ASSERT(thread != nullptr);
    TCSI_ASSERT(modeController != nullptr);
    m_historyPacker->addCallback(this);
    // Owned by the manager.
    setDeleteOnTerminate(false);
}

CMessageBusClient::~CMessageBusClient()
{
    // Off the bus before the handler's state goes.
    leaveBusOnDestruction();
    // The packer holds this object as its callback, so it is taken out before the members are
    // destroyed.
    m_historyPacker->removeCallback(this);
}

bool CMessageBusClient::readConfiguration()
{
    // The short circuit keeps the machine set unloaded when the history set fails, and the caller
    // sees one result for both.
    return m_historyPacker->load() && m_machinePacker->load();
}

void CMessageBusClient::resolveRelations()
{
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
}

void CMessageBusClient::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    // The ids are accepted before subscribing, so the client is never on the bus with only part of
    // its list.
    for (std::int32_t id : kAcceptedBusIds) {
        setAccepted(id, true);
    }
    subscribe(kBusPriority);
    // A null token is allowed; the failed start then goes unreported. The bus subscription made
    // above stays either way, until prepareTerminate() or the destructor ends it.
    if (!startBehavior() && !token.isNull()) {
        token->reportFailure();
    }
}

void CMessageBusClient::prepareTerminate(const SYMI::CConfirmationTokenPtr&)
{
    // The test lets this run without a prior initialize(), or twice, without a second unsubscribe.
    if (isSubscribed()) {
        unsubscribe();
    }
}

PARI::CRwParamSet& CMessageBusClient::getMachineParameterSet() const
{
    return m_machinePacker->getParameterSet();
}

void CMessageBusClient::onParameterChanged(const PARI::ParameterConstPtr&)
{
    // The parameter is not looked at: a change of one value saves the whole history set.
    m_historyPacker->save();
}

void CMessageBusClient::onMsgAllowChangeRunMode(const MSBI::CMsgAllowChangeRunMode& message)
{
    m_modeController->allowChangeRunMode(message.isAllowed());
}

void CMessageBusClient::onMsgEnterEmbroideryMode(const MSBI::CMsgEnterEmbroideryMode&)
{
    m_modeController->enterEmbroideryMode();
}

void CMessageBusClient::onMsgEnterInitialMode(const MSBI::CMsgEnterInitialMode&)
{
    // The investigator exists only for a time and its owner sets the pointer back to null; a
    // request that comes later is dropped without a trace.
    if (m_investigator != nullptr) {
        m_investigator->enterInitialMode();
    }
}

void CMessageBusClient::onMsgEnterPreviousMode(const MSBI::CMsgEnterPreviousMode&)
{
    m_modeController->enterPreviousMode();
}

void CMessageBusClient::onMsgEnterPreviousRunMode(const MSBI::CMsgEnterPreviousRunMode&)
{
    m_modeController->enterPreviousRunMode();
}

void CMessageBusClient::onMsgEnterProductionTestMode(const MSBI::CMsgEnterProductionTestMode& message)
{
    // An unknown number stops here with the Error trace and the controller is not called; the
    // other requests with a sub-mode follow the same pattern.
    if (isKnownSubMode(message, message.getSubMode())) {
        m_modeController->enterProductionTestMode(message.getSubMode());
    }
}

void CMessageBusClient::onMsgEnterServiceMode(const MSBI::CMsgEnterServiceMode& message)
{
    if (isKnownSubMode(message, message.getSubMode())) {
        m_modeController->enterServiceMode(message.getSubMode());
    }
}

void CMessageBusClient::onMsgEnterSetupMode(const MSBI::CMsgEnterSetupMode& message)
{
    if (isKnownSubMode(message, message.getSubMode())) {
        m_modeController->enterSetupMode(message.getSubMode());
    }
}

void CMessageBusClient::onMsgEnterSewingMode(const MSBI::CMsgEnterSewingMode&)
{
    m_modeController->enterSewingMode();
}

void CMessageBusClient::onMsgEnterStitchRegulatorMode(const MSBI::CMsgEnterStitchRegulatorMode& message)
{
    if (isKnownSubMode(message, message.getSubMode())) {
        m_modeController->enterStitchRegulatorMode(message.getSubMode());
    }
}

void CMessageBusClient::onMsgTerminateSystem(const MSBI::CMsgTerminateSystem&)
{
    // Passed on without a condition; whether the machine can end now is for the controller to
    // decide.
    m_modeController->terminateSystem();
}

} // namespace MAC
