#include "host_link/ADX/CService.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "host_link/ADX/AdxEvents.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CADXMsgBusClient.h"
#include "host_link/ADX/CADXOutputStreamCounter.h"
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CCmdHostAcknowledge.h"
#include "host_link/ADX/CCommandProxy.h"
#include "host_link/ADX/CDataExchangeMGR.h"
#include "host_link/ADX/CMachineMode.h"
#include "host_link/ADX/CMachineState.h"
#include "host_link/ADX/CParameterData.h"
#include "host_link/ADX/CProxyCommand.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CRwParamSet.h"

namespace ADX {

MMU_DEFINE_POOLED_CLASS(evADXStart, 8)
MMU_DEFINE_POOLED_CLASS(evADXDataReceived, 8)
MMU_DEFINE_POOLED_CLASS(evADXCommError, 8)
MMU_DEFINE_POOLED_CLASS(evADXCommandReceived, 8)
MMU_DEFINE_POOLED_CLASS(evADXInvalidCommand, 8)
MMU_DEFINE_POOLED_CLASS(evADXErrorRecovered, 8)
MMU_DEFINE_POOLED_CLASS(evADXCommandDone, 8)
MMU_DEFINE_POOLED_CLASS(evADXTimeout, 8)

// The states of the service, built once.
class CServiceStates {
public:
    using Leaf = FWK::CLeaf<CService>;
    using Composite = FWK::COrState<CService>;

    // A leaf that knows its name, for traces and tests.
    class CNamedLeaf : public Leaf {
    public:
        CNamedLeaf(const char* name, CService* owner, FwState* parent, FwComponentState* root,
                   FWK::CStateActions<CService> actions)
            : Leaf(owner, parent, root, actions), m_name(name)
        {
        }
        const char* name() const { return m_name; }

    private:
        const char* m_name;
    };

    explicit CServiceStates(CService* s)
        : running(s, &root, {&CService::onRunning, &CService::enterRunning, nullptr}),
          online(s, &running, {&CService::onOnline, &CService::enterOnline, nullptr}),
          constructed("Constructed", s, &root, &root, {&CService::onConstructed, &CService::enterConstructed, nullptr}),
          acceptCommand("AcceptCommand", s, &online, &root,
                        {&CService::onAcceptCommand, &CService::enterAcceptCommand, nullptr}),
          fetchCommand("FetchCommand", s, &online, &root,
                       {&CService::onFetchCommand, &CService::enterFetchCommand, nullptr}),
          processCommand("ProcessCommand", s, &online, &root,
                         {&CService::onProcessCommand, &CService::enterProcessCommand, &CService::exitProcessCommand}),
          sendReply("SendReply", s, &online, &root, {nullptr, &CService::enterSendReply, nullptr}),
          timeOutError("TimeOutError", s, &online, &root, {nullptr, &CService::enterTimeOutError, nullptr}),
          createNotificationCommand("CreateNotificationCommand", s, &online, &root,
                                    {nullptr, &CService::enterCreateNotificationCommand, nullptr}),
          sendNotification(
              "SendNotification", s, &online, &root,
              {&CService::onSendNotification, &CService::enterSendNotification, &CService::exitSendNotification}),
          checkResponse("CheckResponse", s, &online, &root,
                        {&CService::onCheckResponse, &CService::enterCheckResponse, nullptr}),
          responseTimeout("ResponseTimeout", s, &online, &root, {nullptr, &CService::enterResponseTimeout, nullptr}),
          offline("Offline", s, &running, &root,
                  {&CService::onOffline, &CService::enterOffline, &CService::exitOffline}),
          invalidCommand("InvalidCommand", s, &running, &root, {nullptr, &CService::enterInvalidCommand, nullptr}),
          earlyCommand("EarlyCommand", s, &running, &root, {nullptr, &CService::enterEarlyCommand, nullptr}),
          commandTimeout("CommandTimeout", s, &running, &root, {nullptr, &CService::enterCommandTimeout, nullptr}),
          commandExecutionError("CommandExecutionError", s, &running, &root,
                                {nullptr, &CService::enterCommandExecutionError, nullptr})
    {
        root.setDefault(&constructed);
        running.setDefault(&online);
        online.setDefault(&acceptCommand);
    }

    const char* activeName() const
    {
        const FwState* leaf = const_cast<FWK::CRootState&>(root).getActiveLeaf();
        for (const CNamedLeaf* state :
             {&constructed, &acceptCommand, &fetchCommand, &processCommand, &sendReply, &timeOutError,
              &createNotificationCommand, &sendNotification, &checkResponse, &responseTimeout, &offline,
              &invalidCommand, &earlyCommand, &commandTimeout, &commandExecutionError}) {
            if (leaf == state) {
                return state->name();
            }
        }
        return "";
    }

    FWK::CRootState root;
    Composite running;
    Composite online;
    CNamedLeaf constructed;
    CNamedLeaf acceptCommand;
    CNamedLeaf fetchCommand;
    CNamedLeaf processCommand;
    CNamedLeaf sendReply;
    CNamedLeaf timeOutError;
    CNamedLeaf createNotificationCommand;
    CNamedLeaf sendNotification;
    CNamedLeaf checkResponse;
    CNamedLeaf responseTimeout;
    CNamedLeaf offline;
    CNamedLeaf invalidCommand;
    CNamedLeaf earlyCommand;
    CNamedLeaf commandTimeout;
    CNamedLeaf commandExecutionError;
};

CService::CService(CADXMsgBusClient* busClient, FwThread* thread)
    : FwReactive(thread), m_pendingParameters(std::make_unique<PARI::CRwParamSet>()), m_busClient(busClient),
      m_ackTimeouts(g_trace, TCSI::kTraceWarning, "Timeout receiving ACK."),
      m_invalidCommands(g_trace, TCSI::kTraceWarning, "Invalid command received and ignored."),
      m_unexpectedAcks(g_trace, TCSI::kTraceWarning, "Unexpected ACK message received."),
      m_earlyCommands(g_trace, TCSI::kTraceWarning, "Command received while processing. Command is ignored."),
      m_commandTimeouts(g_trace, TCSI::kTraceWarning, "Command time-out - recovering."),
      m_failedCommands(g_trace, TCSI::kTraceWarning, "Error on command execution."),
      m_states(std::make_unique<CServiceStates>(this))
{
    setRootState(&m_states->root);
    if (m_busClient != nullptr) {
        m_busClient->setParamObserver(this);
        m_busClient->setService(this);
    }
    m_proxy = std::make_unique<CCommandProxy>(static_cast<IDataReceivedCB*>(this), m_busClient);
    startBehavior();
}

CService::~CService()
{
    // The port goes first, so that no callback of the link arrives during the rest.
    m_proxy.reset();
    dropCurrentCommand();
    setRootState(nullptr);
}

void CService::post(FwEvent* event)
{
    TCSI_ASSERT(send(event));
}

void CService::postNotificationWaiting()
{
    if (!m_notificationPosted.exchange(true)) {
        post(new evADXCommandReceived);
    }
}

void CService::start()
{
    post(new evADXStart);
}

void CService::updateMode(std::int32_t runMode, std::int32_t subMode)
{
    m_runMode.store(runMode);
    m_subMode.store(subMode);
}

std::int32_t CService::refreshRunMode()
{
    if (m_manager != nullptr) {
        m_runMode.store(m_manager->getRunMode());
    }
    return m_runMode.load();
}

std::int32_t CService::refreshSubMode()
{
    if (m_manager != nullptr) {
        m_subMode.store(m_manager->getSubMode());
    }
    return m_subMode.load();
}

void CService::runningAllowedChanged(bool allowed)
{
    m_runningAllowed.store(allowed);
    auto record = std::make_unique<CMachineMode>(m_runMode.load(), m_subMode.load(), allowed, true);
    {
        std::lock_guard lock(m_lock);
        m_notifications.push_back(std::move(record));
    }
    postNotificationWaiting();
}

void CService::machineStateChanged(std::int32_t state)
{
    auto record = std::make_unique<CMachineState>(state);
    {
        std::lock_guard lock(m_lock);
        m_notifications.push_back(std::move(record));
    }
    postNotificationWaiting();
}

void CService::onChangeParameter(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return;
    }
    PARI::ParameterPtr copy = parameter->clone();
    {
        std::lock_guard lock(m_lock);
        m_pendingParameters->insertParameter(copy);
    }
    postNotificationWaiting();
}

void CService::onParameterChanged(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return;
    }
    {
        std::lock_guard lock(m_lock);
        if (m_pendingParameters->contains(parameter->getId())) {
            m_pendingParameters->insertParameter(parameter->clone());
        }
    }
    postNotificationWaiting();
}

std::int32_t CService::handleEvent(FwEvent* event)
{
    if (event->getId() == kEvADXCommandReceived) {
        // Whatever the state does with it, a notification source may post again.
        m_notificationPosted.store(false);
    }
    return FwReactive::handleEvent(event);
}

void CService::onDataReceived()
{
    post(new evADXDataReceived);
}

void CService::onCommandDone(bool success)
{
    post(new evADXCommandDone(success));
}

const char* CService::getStateName() const
{
    return m_states->activeName();
}

void CService::dropCurrentCommand()
{
    CCmdBase::release(m_currentCommand);
    m_currentCommand = nullptr;
}

const char* CService::currentName() const
{
    return m_currentCommand != nullptr ? m_currentCommand->getName() : "";
}

bool CService::isTimeout(std::int32_t eventId, std::int32_t timeoutId) const
{
    return eventId == FwEvent::kTimeoutEventId &&
           static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == timeoutId;
}

// ---- Handlers: an event is offered to the active leaf, then to its parents. ----

std::int32_t CService::onConstructed(std::int32_t eventId)
{
    if (eventId == kEvADXStart) {
        FWK::changeState(&m_states->root, &m_states->running);
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CService::onRunning(std::int32_t eventId)
{
    if (eventId == kEvADXErrorRecovered) {
        FWK::changeState(&m_states->root, &m_states->running);
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CService::onOnline(std::int32_t eventId)
{
    switch (eventId) {
    case kEvADXCommandDone:
        FWK::changeState(&m_states->root, &m_states->commandExecutionError);
        return kConsumed;
    case kEvADXTimeout:
        FWK::changeState(&m_states->root, &m_states->commandTimeout);
        return kConsumed;
    case kEvADXDataReceived:
        FWK::changeState(&m_states->root, &m_states->earlyCommand);
        return kConsumed;
    case kEvADXInvalidCommand:
        FWK::changeState(&m_states->root, &m_states->invalidCommand);
        return kConsumed;
    case kEvADXCommError:
        FWK::changeState(&m_states->root, &m_states->offline);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CService::onAcceptCommand(std::int32_t eventId)
{
    if (eventId == kEvADXDataReceived) {
        FWK::changeState(&m_states->root, &m_states->fetchCommand);
        return kConsumed;
    }
    if (eventId == kEvADXCommandReceived) {
        FWK::changeState(&m_states->root, &m_states->createNotificationCommand);
        // Completion: with a notification chosen it is sent; with none the service waits again.
        if (m_currentNotification) {
            FWK::changeState(&m_states->root, &m_states->sendNotification);
        } else {
            FWK::changeState(&m_states->root, &m_states->online);
        }
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CService::onFetchCommand(std::int32_t eventId)
{
    // A notification source's post may come before the state's own: only a fetched command that
    // is to be processed goes on (the state's own post follows and is dropped).
    if (eventId == kEvADXCommandReceived && m_currentCommand != nullptr &&
        dynamic_cast<CCmdHostAcknowledge*>(m_currentCommand) == nullptr) {
        FWK::changeState(&m_states->root, &m_states->processCommand);
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CService::onProcessCommand(std::int32_t eventId)
{
    if (eventId == kEvADXCommandDone && static_cast<evADXCommandDone*>(getCurrentEvent())->getResult()) {
        FWK::changeState(&m_states->root, &m_states->sendReply);
        // Completion of SendReply.
        FWK::changeState(&m_states->root, &m_states->online);
        return kConsumed;
    }
    if (isTimeout(eventId, kCommandTimeoutId)) {
        FWK::changeState(&m_states->root, &m_states->timeOutError);
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CService::onSendNotification(std::int32_t eventId)
{
    if (eventId == kEvADXDataReceived) {
        FWK::changeState(&m_states->root, &m_states->checkResponse);
        return kConsumed;
    }
    if (isTimeout(eventId, kNotificationTimeoutId)) {
        FWK::changeState(&m_states->root, &m_states->responseTimeout);
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CService::onCheckResponse(std::int32_t eventId)
{
    if (eventId == kEvADXCommandDone) {
        FWK::changeState(&m_states->root, &m_states->online);
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CService::onOffline(std::int32_t eventId)
{
    if (isTimeout(eventId, kOfflineTimeoutId)) {
        FWK::changeState(&m_states->root, &m_states->online);
        return kConsumed;
    }
    return kNotConsumed;
}

// ---- Entry and exit actions ----

void CService::enterConstructed()
{
    g_trace.line(TCSI::kTraceInfo, "Enter state <Constructed>");
}

void CService::enterRunning()
{
    g_trace.line(TCSI::kTraceInfo, "Enter state <Running>");
    g_trace.line(TCSI::kTraceInfo, "Default Transition to <Online>");
}

void CService::enterOnline()
{
    g_trace.line(TCSI::kTraceInfo, "Default Transition to <AcceptCommand>");
}

void CService::enterAcceptCommand()
{
    g_trace.line(TCSI::kTraceInfo, "Enter state <AcceptCommand>");
    bool waiting = false;
    {
        std::lock_guard lock(m_lock);
        waiting = !m_notifications.empty() || m_pendingParameters->getCount() > 0;
    }
    if (waiting) {
        post(new evADXCommandReceived);
    } else {
        m_proxy->armReceiveNotification();
    }
}

void CService::enterFetchCommand()
{
    dropCurrentCommand();
    m_currentCommand = m_proxy->fetchCommand().release();
    if (m_currentCommand == nullptr) {
        post(new evADXInvalidCommand);
    } else if (dynamic_cast<CCmdHostAcknowledge*>(m_currentCommand) != nullptr) {
        m_unexpectedAcks.happened();
        post(new evADXInvalidCommand);
    } else {
        post(new evADXCommandReceived);
    }
}

void CService::enterProcessCommand()
{
    g_trace.line(TCSI::kTraceInfo, "Enter state <ProcessCommand>: <", std::string(currentName()) + ">");
    getThread()->scheduleTimeout(kCommandTimeoutMs, kCommandTimeoutId, this);
    if (m_currentCommand == nullptr) {
        post(new evADXCommandDone(false));
        return;
    }
    CCmdBase& command = *m_currentCommand;
    // Only an asynchronous command reports its end itself; the end of one that has ended when
    // execute returns, or that failed at once, is posted here, once.
    const bool asynchronous = command.isAsynchronous();
    command.setDoneCallback(asynchronous ? this : nullptr);
    command.setService(this);
    const bool ok = command.execute();
    if (!asynchronous) {
        post(new evADXCommandDone(ok));
    } else if (!ok && !command.stopReports()) {
        post(new evADXCommandDone(false));
    }
}

void CService::exitProcessCommand()
{
    getThread()->unscheduleTimeout(kCommandTimeoutId, this);
}

void CService::enterSendReply()
{
    g_trace.line(TCSI::kTraceInfo, "Enter state <SendReply> ", currentName());
    // A command answered: the PC is well again.
    for (TCSI::CRepeatedWarning* warning :
         {&m_invalidCommands, &m_unexpectedAcks, &m_earlyCommands, &m_commandTimeouts, &m_failedCommands}) {
        warning->ended();
    }
    if (m_currentCommand == nullptr) {
        return;
    }
    CCmdBase& command = *m_currentCommand;
    if (!command.hasObject()) {
        m_proxy->sendString(command.getReply());
        return;
    }
    const std::string& header = command.getObjectReplyHeader();
    auto* counter = new CADXOutputStreamCounter;
    MMU::CGenericRcPtr<BTI::ITypedWriter> counting(counter);
    command.writeObject(counting);
    const std::uint32_t length = static_cast<std::uint32_t>(header.size()) + counter->getCount();
    m_proxy->sendObject(length, header, command);
}

void CService::enterTimeOutError()
{
    g_trace.line(TCSI::kTraceError, "Command execution time-out: <", std::string(currentName()) + ">");
    if (m_currentCommand != nullptr) {
        m_currentCommand->skipRemainder();
    }
    // The command is let go of now: it lives on until the device has answered, and its late
    // end reports nothing to a service that has moved on.
    dropCurrentCommand();
    post(new evADXTimeout);
}

void CService::enterCreateNotificationCommand()
{
    g_trace.line(TCSI::kTraceInfo, "Enter state <CreateNotificationCommand>");
    m_currentNotification.reset();
    std::lock_guard lock(m_lock);
    if (!m_notifications.empty()) {
        m_currentNotification = std::move(m_notifications.front());
        m_notifications.pop_front();
    } else if (m_pendingParameters->getCount() > 0) {
        m_currentNotification = std::make_unique<CParameterData>(*m_pendingParameters);
        m_pendingParameters->clear();
    }
}

void CService::enterSendNotification()
{
    // The acknowledgement is to be told even though the request before disarmed the stream.
    m_proxy->armReceiveNotification();
    if (m_currentNotification) {
        m_proxy->sendRecord(*m_currentNotification);
    } else {
        post(new evADXCommandDone(false));
    }
    getThread()->scheduleTimeout(kNotificationTimeoutMs, kNotificationTimeoutId, this);
}

void CService::exitSendNotification()
{
    getThread()->unscheduleTimeout(kNotificationTimeoutId, this);
}

void CService::enterCheckResponse()
{
    g_trace.line(TCSI::kTraceInfo, "Enter state <CheckResponse>");
    dropCurrentCommand();
    m_currentCommand = m_proxy->fetchCommand().release();
    g_trace.line(TCSI::kTraceInfo, "CService::CheckResponsse: <", std::string(currentName()) + ">");
    auto* ack = dynamic_cast<CCmdHostAcknowledge*>(m_currentCommand);
    if (ack != nullptr) {
        m_ackTimeouts.ended();
        if (ack->isAcknowledged()) {
            g_trace.line(TCSI::kTraceInfo, "ACK received. Notification command succeeded.");
        } else {
            g_trace.line(TCSI::kTraceError, "NAK received. Notification command failed.");
        }
        post(new evADXCommandDone(ack->isAcknowledged()));
    } else if (m_currentCommand != nullptr) {
        g_trace.line(TCSI::kTraceError,
                     "Error receiving acknowledge: ", std::string(currentName()) + " received instead of acknowledge.");
        post(new evADXCommError);
    } else {
        g_trace.line(TCSI::kTraceError, "Error receiving acknowledge.");
        post(new evADXCommError);
    }
}

void CService::enterResponseTimeout()
{
    m_ackTimeouts.happened();
    post(new evADXCommError);
}

void CService::enterOffline()
{
    g_trace.line(TCSI::kTraceInfo, "PC connection went offline. Retry in 2 seconds.");
    getThread()->scheduleTimeout(kOfflineTimeoutMs, kOfflineTimeoutId, this);
}

void CService::exitOffline()
{
    getThread()->unscheduleTimeout(kOfflineTimeoutId, this);
}

void CService::enterInvalidCommand()
{
    m_invalidCommands.happened();
    post(new evADXErrorRecovered);
}

void CService::enterEarlyCommand()
{
    m_earlyCommands.happened();
    // The interrupted command's request ends without a reply: a late end of it reports nothing.
    dropCurrentCommand();
    CCmdBase::release(m_proxy->fetchCommand().release());
    post(new evADXErrorRecovered);
}

void CService::enterCommandTimeout()
{
    m_commandTimeouts.happened();
    post(new evADXErrorRecovered);
}

void CService::enterCommandExecutionError()
{
    m_failedCommands.happened();
    if (m_currentCommand != nullptr) {
        m_proxy->sendString(m_currentCommand->getReply());
    }
    post(new evADXErrorRecovered);
}

} // namespace ADX

// NOTE 1: a PC decides how often these happen: one that never acknowledges a notification, or
// sends unknown commands, or a new command while one runs, in a loop, made one Warning line each
// time, and the console (with the Error lines in it) drowned. Each is said when it begins and once
// more with its count when the PC is well again: at the next acknowledgement for the notifications,
// at the next command answered for the others.
