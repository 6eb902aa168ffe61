#pragma once
// Watches the upper-thread sensor "diUto" while the machine sews. Every entry of the shaft into
// the window "UTO_ObservingTrigger" samples the sensor and checks whether it has seen thread
// movement since the last check: the first checks after each start of the drive only publish
// KVD_TIED_ON, after them a run of checks without movement is reported as a thread break. The
// monitor parameter switches it on and off, a released needle-bar clutch pauses it, and in the
// service run modes it publishes whether the sensor currently sees thread.
// Thread: the "UTO" manager's; the statechart, every receiver and the timers run there. Owned by
// the manager.
#include "drives/NBCI/CMsgNBCStateChanged.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "drives/UTOI/CMsgUTOSensorValueChanged.h"
#include "drives/UTOI/IUpperThreadObserver.h"
#include "framework/statecharts/FwStateMachine.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/TCSI/CObservableReactive.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CNullableValue.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

class FwThread;

namespace EXMI {
class IExmMGR;
}
namespace IOPI {
class IDigitalInput;
}

namespace UTOQel {

class CUpperThreadObserver;

// A composite state whose default transition is an action of the observer that picks and enters
// the substate; without one it enters its plain default.
class CUpperThreadObserverOrState : public FWK::COrState<CUpperThreadObserver> {
public:
    using Choice = void (CUpperThreadObserver::*)();
    CUpperThreadObserverOrState(CUpperThreadObserver* owner, FwState* parent,
                                FWK::CStateActions<CUpperThreadObserver> actions, Choice choice = nullptr)
        : COrState(owner, parent, actions), m_owner(owner), m_choice(choice)
    {
    }
    void enterDefault() override;

private:
    CUpperThreadObserver* m_owner;
    Choice m_choice;
};

using CUpperThreadObserverLeaf = FWK::CLeaf<CUpperThreadObserver>;

class CUpperThreadObserver : public UTOI::IUpperThreadObserver,
                             public SERI::IComplexType,
                             public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                             public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                             public UTOI::CMsgUTOSensorValueChanged::CMsgUTOSensorValueChangedSender,
                             public TCSI::CObservableReactive,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                             public MSGI::CMsgTimer::CMsgTimerReceiver,
                             public NBCI::CMsgNBCStateChanged::CMsgNBCStateChangedReceiver {
public:
    static constexpr const char* kClassName = "UTOQel::CUpperThreadObserver";
    static constexpr const char* kSensorName = "diUto";
    static constexpr const char* kWindowName = "UTO_ObservingTrigger";
    static constexpr std::uint16_t kMonitorIsOn = 90;          // KVD_UPPER_THREAD_MONITOR_IS_ON
    static constexpr std::uint16_t kThreadlessStitching = 440; // KVD_THREADLESS_STITCHING
    static constexpr std::uint16_t kTiedOn = 419;              // KVD_TIED_ON
    static constexpr std::uint16_t kThreadDetected = 142;      // SRC_UPPER_THREAD_DETECTED
    static constexpr std::uint32_t kSamplingMs = 100;
    static constexpr std::uint32_t kServiceCheckMs = 50;

    // Events of the statechart: the to-events are handled at once by the handler that makes them.
    enum EEvent : std::int32_t {
        eToActivate = 31300,
        eToDeactivate,
        eToDriveStarted,
        eToDriveStopped,
        eToCheckThread,
        eToNBCActivated,
        eToNBCDeactivated,
        eServiceCheckTimeout,  // the 50 ms checks of the service test
        eNoThreadTimeout,      // threadDetected's "ErrorTriggerCount" × 50 ms
        eEnterSRCMode = 31320, // evUTOEnterSRCMode
        ePrepareModeChange,    // evUTOPrepareModeChange
    };

    // thread: the manager's, where everything runs.
    explicit CUpperThreadObserver(FwThread* thread);
    ~CUpperThreadObserver() override;

    // "ErrorTriggerCount", "PreObservingCount", both mandatory.
    void serialize(SERI::ISerContext& context) override;
    const char* getName() const override { return kClassName; }
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    void setSensor(IOPI::IDigitalInput* sensor) { m_sensor = sensor; }
    IOPI::IDigitalInput* getSensor() const { return m_sensor; }
    void setExceptionManager(EXMI::IExmMGR* manager) { m_exceptionManager = manager; }
    // Starts the statechart, opens the sensor, subscribes to the monitor parameter and starts the
    // sampling; false (nothing started) without a sensor or when the statechart does not start.
    bool start();

    // Queues a package event on the observer's thread; false when the queue refuses it.
    bool queueEnterSRCMode();
    bool queuePrepareModeChange();

    // Reads the sensor: a change is sent, a non-zero value sets the thread-seen latch.
    void sample();
    // True once per latched thread movement.
    bool takeThreadSeen();
    void setTiedOn();
    void publishThreadDetected(bool detected);
    void reportThreadBreak();

    void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override;
    void onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message) override;
    void onMsgNBCStateChanged(NBCI::CMsgNBCStateChanged* message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onTimeout(MSGI::CMsgTimer* message) override;

    // The package events, then the completion of ThreadNotDetected.
    std::int32_t handleEvent(FwEvent* event) override;

    std::uint32_t getErrorTriggerCount() const { return m_errorTriggerCount; }
    std::uint32_t getPreObservingCount() const { return m_preObservingCount; }
    std::uint32_t getErrorCount() const { return m_errorCount; }

    // The states, for the tests and the trace.
    enum class EState {
        eNone,
        eDisable,
        eStopped,
        ePreObserving,
        eThreadNotDetected,
        eThreadDetected,
        eErrorDetected,
        eTackora,
        eThreadStateUnknown,
        eAwaitingConfirmation,
        eSignalReceived,
    };
    EState getState() const;

private:
    // One more timer of the observer's thread, for the service test's time-outs.
    class CStateTimer : public MSGI::CMsgTimer::CMsgTimerReceiver {
    public:
        CStateTimer(CUpperThreadObserver& owner, std::int32_t eventId) : m_owner(owner), m_eventId(eventId) {}
        void onTimeout(MSGI::CMsgTimer*) override;

    private:
        CUpperThreadObserver& m_owner;
        std::int32_t m_eventId;
    };

    friend class CUpperThreadObserverOrState;

    // Handles a to-event at once, then the completion of ThreadNotDetected.
    void generate(std::int32_t eventId);
    void settle();
    std::uint32_t noThreadTimeoutMs() const;

    std::int32_t onNormalOperation(std::int32_t eventId);
    std::int32_t onDisable(std::int32_t eventId);
    std::int32_t onEnable(std::int32_t eventId);
    std::int32_t onStopped(std::int32_t eventId);
    std::int32_t onRunning(std::int32_t eventId);
    std::int32_t onPreObserving(std::int32_t eventId);
    std::int32_t onObserving(std::int32_t eventId);
    std::int32_t onThreadNotDetected(std::int32_t eventId);
    std::int32_t onThreadDetected(std::int32_t eventId);
    std::int32_t onTackora(std::int32_t eventId);
    std::int32_t onServiceTest(std::int32_t eventId);
    std::int32_t onThreadStateUnknown(std::int32_t eventId);
    std::int32_t onThreadDetectedFrame(std::int32_t eventId);
    std::int32_t onAwaitingConfirmation(std::int32_t eventId);
    std::int32_t onSignalReceived(std::int32_t eventId);

    void entryMonitorIsDisable();
    void entryMonitorIsEnable();
    void EntryObserving();
    void entryEnable();
    void exitEnable();
    void entryThreadDetected();
    void exitThreadDetected();
    void startServiceCheck();
    void stopServiceCheck();
    void startNoThreadTimeout();
    void stopNoThreadTimeout();
    void chooseRunning();
    void chooseObserving();
    void chooseServiceTest();

    std::uint32_t m_errorTriggerCount = 5;
    std::uint32_t m_preObservingCount = 10;
    std::uint32_t m_errorCount = 0;
    std::uint32_t m_preObservingCounter = 0;
    PARI::CNullableValue<bool> m_threadSeen;
    bool m_tiedOnSent = false;
    PARI::CNullableValue<std::uint32_t> m_lastSensorValue;
    IOPI::IDigitalInput* m_sensor = nullptr;
    EXMI::IExmMGR* m_exceptionManager = nullptr;
    bool m_windowRegistered = false;
    std::uint16_t m_objectId = 1;

    CStateTimer m_serviceCheckTimer;
    CStateTimer m_noThreadTimer;

    FWK::CRootState m_root;
    CUpperThreadObserverOrState m_normalOperation;
    CUpperThreadObserverLeaf m_disable;
    CUpperThreadObserverOrState m_enable;
    CUpperThreadObserverLeaf m_stopped;
    CUpperThreadObserverOrState m_running;
    CUpperThreadObserverLeaf m_preObserving;
    CUpperThreadObserverOrState m_observing;
    CUpperThreadObserverLeaf m_threadNotDetected;
    CUpperThreadObserverLeaf m_threadDetected;
    CUpperThreadObserverLeaf m_errorDetected;
    CUpperThreadObserverLeaf m_tackora;
    CUpperThreadObserverOrState m_serviceTest;
    CUpperThreadObserverLeaf m_threadStateUnknown;
    CUpperThreadObserverOrState m_threadDetectedFrame;
    CUpperThreadObserverLeaf m_awaitingConfirmation;
    CUpperThreadObserverLeaf m_signalReceived;

    // The leaves that the history of NormalOperation and of Observing re-enter.
    FwState* m_normalOperationHistory = nullptr;
    FwState* m_observingHistory = nullptr;
};

} // namespace UTOQel
