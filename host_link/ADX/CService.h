#pragma once
// The host service: serves the PC one request at a time on port 4 and, between requests, sends
// the machine's notifications (machine mode, machine state, parameter changes) and waits for the
// PC's acknowledgement. A request goes AcceptCommand -> FetchCommand -> ProcessCommand ->
// SendReply -> AcceptCommand; a notification AcceptCommand -> CreateNotificationCommand ->
// SendNotification -> CheckResponse -> AcceptCommand. Every failure ends in a state that traces it
// and restarts Running, so the link never stays blocked; a command gets 10 s, an acknowledgement
// 1 s, and a PC that answered wrongly is left alone for 2 s (framework time).
// Thread: the statechart, its time-outs and the commands' execution run on the service's thread
// (the data-exchange manager's). The notification sources may be called from any thread: they
// change the queue and the pending parameters under the lock and post an event. onDataReceived
// and onCommandDone only post events. Owned by the data-exchange manager.
#include "framework/statecharts/FwReactive.h"
#include "host_link/ADX/IAdxDoneCallback.h"
#include "host_link/ADX/IDataReceivedCB.h"
#include "messaging/TCSI/CRepeatedWarning.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/IParamObserver.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class FwState;
class FwThread;

namespace PARI {
class CRwParamSet;
}

namespace ADX {

class CADXMsgBusClient;
class CCmdBase;
class CCommandProxy;
class CDataExchangeMGR;
class CProxyCommand;
class CServiceStates;

class CService : public FwReactive, public IDataReceivedCB, public IAdxDoneCallback, public PARI::IParamObserver {
public:
    // Time-outs of the framework's time.
    static constexpr std::int32_t kNotificationTimeoutId = 1;
    static constexpr std::int32_t kNotificationTimeoutMs = 1000;
    static constexpr std::int32_t kCommandTimeoutId = 2;
    static constexpr std::int32_t kCommandTimeoutMs = 10000;
    static constexpr std::int32_t kOfflineTimeoutId = 3;
    static constexpr std::int32_t kOfflineTimeoutMs = 2000;

    // Opens port 4 (a missing serial-protocol manager or port is a fatal error) and enters
    // Constructed. The bus client (borrowed; may be null) gets the service's hooks.
    CService(CADXMsgBusClient* busClient, FwThread* thread);
    ~CService() override;

    // Any thread: the service goes Running and waits for the PC.
    void start();
    void setManager(CDataExchangeMGR* manager) { m_manager = manager; }
    void updateMode(std::int32_t runMode, std::int32_t subMode);
    // The manager's run mode and sub-mode, stored and returned (the stored ones without a
    // manager).
    std::int32_t refreshRunMode();
    std::int32_t refreshSubMode();
    bool isRunningAllowed() const { return m_runningAllowed.load(); }

    // Notification sources, any thread.
    void runningAllowedChanged(bool allowed);
    void machineStateChanged(std::int32_t state);
    // A parameter's new value: a copy waits for the next parameter notification, replacing one of
    // the same id.
    void onChangeParameter(const PARI::ParameterConstPtr& parameter);
    // Updates the value of a waiting parameter of the same id; nothing for others.
    void onParameterChanged(const PARI::ParameterConstPtr& parameter);

    // PARI::IParamObserver: a value is a change to report, an increment updates a waiting one.
    void onParameterValue(const PARI::ParameterConstPtr& parameter) override { onChangeParameter(parameter); }
    void onParameterIncrement(const PARI::ParameterConstPtr& parameter) override { onParameterChanged(parameter); }

    std::int32_t handleEvent(FwEvent* event) override;

    // IDataReceivedCB (serial protocol's thread) and IAdxDoneCallback (any thread).
    void onDataReceived() override;
    void onCommandDone(bool success) override;

    // The command being served, or null (service's thread).
    CCmdBase* getCurrentCommand() const { return m_currentCommand; }
    // The active leaf state's name, for tests and traces (service's thread).
    const char* getStateName() const;
    // The proxy, for tests that read the port through it (service's thread).
    CCommandProxy& getProxy() { return *m_proxy; }

private:
    friend class CServiceStates;

    // Posts the event; a refused post is a fatal error.
    void post(FwEvent* event);
    // Posts evADXCommandReceived for a notification unless one of them waits already.
    void postNotificationWaiting();
    // Lets go of the current command: it lives on until its open requests are answered.
    void dropCurrentCommand();
    const char* currentName() const;

    // State handlers and entry/exit actions.
    std::int32_t onRunning(std::int32_t eventId);
    std::int32_t onOnline(std::int32_t eventId);
    std::int32_t onConstructed(std::int32_t eventId);
    std::int32_t onAcceptCommand(std::int32_t eventId);
    std::int32_t onFetchCommand(std::int32_t eventId);
    std::int32_t onProcessCommand(std::int32_t eventId);
    std::int32_t onSendNotification(std::int32_t eventId);
    std::int32_t onCheckResponse(std::int32_t eventId);
    std::int32_t onOffline(std::int32_t eventId);
    void enterConstructed();
    void enterRunning();
    void enterOnline();
    void enterAcceptCommand();
    void enterFetchCommand();
    void enterProcessCommand();
    void exitProcessCommand();
    void enterSendReply();
    void enterTimeOutError();
    void enterCreateNotificationCommand();
    void enterSendNotification();
    void exitSendNotification();
    void enterCheckResponse();
    void enterResponseTimeout();
    void enterOffline();
    void exitOffline();
    void enterInvalidCommand();
    void enterEarlyCommand();
    void enterCommandTimeout();
    void enterCommandExecutionError();
    bool isTimeout(std::int32_t eventId, std::int32_t timeoutId) const;

    std::atomic<bool> m_runningAllowed{false};
    std::atomic<std::int32_t> m_runMode{4};
    // Guards the notification queue and the pending parameters.
    std::mutex m_lock;
    std::deque<std::unique_ptr<CProxyCommand>> m_notifications;
    std::unique_ptr<PARI::CRwParamSet> m_pendingParameters;
    std::atomic<std::int32_t> m_subMode{0};
    std::unique_ptr<CCommandProxy> m_proxy;
    CCmdBase* m_currentCommand = nullptr;
    std::unique_ptr<CProxyCommand> m_currentNotification;
    CADXMsgBusClient* m_busClient;
    CDataExchangeMGR* m_manager = nullptr;
    // Set while an evADXCommandReceived posted by a notification source waits to be handled.
    std::atomic<bool> m_notificationPosted{false};
    // The warnings that a PC can repeat at will, each said once per episode (see NOTE 1 in the
    // .cpp): an unanswered notification ends with the next acknowledgement, the others with the
    // next command answered.
    TCSI::CRepeatedWarning m_ackTimeouts;
    TCSI::CRepeatedWarning m_invalidCommands;
    TCSI::CRepeatedWarning m_unexpectedAcks;
    TCSI::CRepeatedWarning m_earlyCommands;
    TCSI::CRepeatedWarning m_commandTimeouts;
    TCSI::CRepeatedWarning m_failedCommands;
    std::unique_ptr<CServiceStates> m_states;
};

} // namespace ADX
