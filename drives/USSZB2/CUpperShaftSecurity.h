#pragma once
// The upper-shaft safety circuit: a key sense (the start key or the pressed foot control) clocks
// the external flip-flop and retriggers the external mono-flop that lets the main motor run; once
// the hardware reports the motor enabled the circuit is active (CMsgUSSState "Active" true). The
// drive holds it active while it runs (CMsgUSSSet); without a hold it falls back after a time-out
// unless a new key sense comes. The circuit is also the configuration object
// "USS_CUpperShaftSecurity". Thread: the "USS" manager's; both statecharts, the pollers, the
// receiver and the timers run there, so nothing is locked. Owned by the manager.
#include "drives/USSI/CMsgUSSSet.h"
#include "drives/USSI/CMsgUSSState.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/TCSI/CObservableReactive.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace EXMI {
class IExmMGR;
}
namespace IOPI {
class IDigitalOutput;
}
namespace TWD {
class CThreadWatchDog;
}

namespace USSZB2 {

class CInputPollerContext;

class CUpperShaftSecurity : public TCSI::CObservableReactive,
                            public USSI::CMsgUSSSet::CMsgUSSSetReceiver,
                            public USSI::CMsgUSSState::CMsgUSSStateSender,
                            public SERI::IComplexType {
public:
    // Produces the flip-flop and mono-flop clock pulses and, at each retrigger, checks that the
    // next supervised thread met its deadline. Thread: the circuit's. Owned by the circuit.
    class CTriggerMonoFlop : public FwReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
    public:
        static constexpr const char* kFlipflopClock = "doScFlipflopClock";
        static constexpr const char* kMonoflopClock = "doScMonoflopClock";
        static constexpr std::uint32_t kPulseRepetitions = 10;
        static constexpr std::int32_t kStartWaitMs = 5;
        static constexpr std::uint32_t kDeadlineMs = 100;
        static constexpr const char* kDeadlineInfo = "A Process has missed its deadline!";

        enum EEvent : std::int32_t { toStartTrigger = 31000, toStopTrigger = 31001 };
        enum EState : std::int32_t { eNone, eIdle, eWaitFFStart1, eWaitFFStart2, eTriggerMF };

        explicit CTriggerMonoFlop(FwThread* thread);
        ~CTriggerMonoFlop() override;

        // Finds the two clock outputs; false (Error trace) when one is missing or no digital output.
        bool resolveOutputs();
        // Keeps the period, places the watchdog on the working threads, checks and opens both
        // outputs and starts the statechart; a failure is reported on the token.
        void initialize(std::uint32_t periodMs, const SYMI::CConfirmationTokenPtr& token);
        // Ends the watchdog's supervision; the token is confirmed once every parasite has stopped.
        void stopWatchDog(const SYMI::CConfirmationTokenPtr& token);
        // Does nothing.
        virtual void stop() {}

        void startTrigger() { trigger(toStartTrigger); }
        void stopTrigger() { trigger(toStopTrigger); }

        void onTimeout(MSGI::CMsgTimer* message) override;

        // Where a missed deadline is reported; the process's exception manager unless set.
        void setExceptionManager(EXMI::IExmMGR* manager) { m_exceptionManager = manager; }
        // The active state; eNone before the start.
        EState getState() const;
        TWD::CThreadWatchDog& getWatchDog() const { return *m_watchDog; }

    private:
        class CStatechart;

        void trigger(EEvent event);
        std::int32_t onEvent(std::int32_t eventId);
        // ROOT's entry: both clock outputs low.
        void startRoot();
        bool isStartWaitTimeout() const;
        void traceStop();
        void traceStart();
        void scheduleStartWait();
        void cancelStartWait();
        void enterTriggerMF();
        void exitTriggerMF() { stopTimer(); }
        void startPulses();
        void pulseFlipflop() { pulse(m_flipflopClock); }
        void pulse(IOPI::IDigitalOutput* output);
        void reportMissedDeadline();

        std::uint32_t m_pulseRepetitions = kPulseRepetitions;
        std::uint32_t m_period = 20;
        std::unique_ptr<TWD::CThreadWatchDog> m_watchDog;
        IOPI::IDigitalOutput* m_flipflopClock = nullptr;
        IOPI::IDigitalOutput* m_monoflopClock = nullptr;
        EXMI::IExmMGR* m_exceptionManager = nullptr;
        std::unique_ptr<CStatechart> m_statechart;
    };

    static constexpr const char* kClassName = "USS_CUpperShaftSecurity";
    static constexpr const char* kFootControlInput = "diScActivationFootControl";
    static constexpr const char* kKeyInput = "diScActivationKey";
    static constexpr const char* kMainMotorInput = "diScActivationMainMotor";

    enum EEvent : std::int32_t {
        toActivateMsg = 31000,
        toDeactivateMsg,
        toKeyRelease,
        toKeySense,
        toMotorCtrlOff,
        toMotorCtrlOn,
        toThreadFailed,
    };
    enum EState : std::int32_t { ROOT, inaktiv, waitCTL, triggerState, activate, hold, waitRetrigger, threadFailed };

    // The framework time-outs of waitCTL, activate and waitRetrigger.
    static constexpr std::int32_t kWaitCtlTimeoutId = 1;
    static constexpr std::int32_t kActivateTimeoutId = 2;
    static constexpr std::int32_t kWaitRetriggerTimeoutId = 3;

    explicit CUpperShaftSecurity(FwThread* thread);
    ~CUpperShaftSecurity() override;

    // Loads the circuit as "USS_CUpperShaftSecurity"; without a stored one the defaults hold.
    virtual void readConfiguration();
    // Makes the key, foot-control and main-motor contexts and the mono-flop, and finds its
    // outputs; false when an output is missing.
    bool resolveRelations();
    // Prepares the contexts' pollers and the mono-flop with the token, then starts the statechart,
    // which sends "Active" false and starts the pollers.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    // Ends the pollers and the watchdog; the token is confirmed once all have stopped.
    void deinitialize(const SYMI::CConfirmationTokenPtr& token);
    // Reaches the mono-flop's stop, which does nothing.
    virtual void stop();
    // A fatal error of the system: the circuit goes to threadFailed for good.
    void onFatalError() { trigger(toThreadFailed); }

    void handleInputChange(CInputPollerContext* context, std::int32_t value);
    void onMsgUSSSet(USSI::CMsgUSSSet* message) override;
    bool isMainMotorActive() const;

    // "PollingRate", "TimeOutUSS", "TimeWaitCtlMs", "WaitRetriggerMs", "TimeOutMonoFlopMs", all
    // mandatory.
    void serialize(SERI::ISerContext& context) override;
    const char* getName() const override { return kClassName; }
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // The active leaf; ROOT before the start.
    EState getState() const;
    CTriggerMonoFlop* getMonoFlop() const { return m_monoFlop.get(); }

private:
    class CStatechart;

    void trigger(EEvent event);
    std::int32_t onLeaf(std::int32_t eventId);
    // ROOT's entry: "Active" false, then the pollers start.
    void startRoot();
    // Which of the framework time-outs the event being handled is.
    bool isTimeout(std::int32_t timeoutId) const;
    bool isWaitCtlTimeout() const { return isTimeout(kWaitCtlTimeoutId); }
    bool isWaitCtlTimeoutWithMotor() const { return isWaitCtlTimeout() && isMainMotorActive(); }
    bool isActivateTimeout() const { return isTimeout(kActivateTimeoutId); }
    bool isWaitRetriggerTimeout() const { return isTimeout(kWaitRetriggerTimeoutId); }
    void enterWaitCtl() { scheduleTimeout(kWaitCtlTimeoutId, static_cast<std::int32_t>(m_timeWaitCtlMs)); }
    void exitWaitCtl() { cancelTimeout(kWaitCtlTimeoutId); }
    void enterActivate() { scheduleTimeout(kActivateTimeoutId, m_timeOutUSS); }
    void exitActivate() { cancelTimeout(kActivateTimeoutId); }
    void enterWaitRetrigger() { scheduleTimeout(kWaitRetriggerTimeoutId, m_waitRetriggerMs); }
    void exitWaitRetrigger() { cancelTimeout(kWaitRetriggerTimeoutId); }
    void enterThreadFailed();
    void sendActive() { CMsgUSSStateSender::send(true); }
    void sendInactive() { CMsgUSSStateSender::send(false); }
    void startTheTrigger() { m_monoFlop->startTrigger(); }
    void stopTheTrigger() { m_monoFlop->stopTrigger(); }
    void sendInactiveAndStopTrigger()
    {
        sendInactive();
        stopTheTrigger();
    }
    void stopTriggerAndSendInactive()
    {
        stopTheTrigger();
        sendInactive();
    }
    void scheduleTimeout(std::int32_t id, std::int32_t ms);
    void cancelTimeout(std::int32_t id);

    std::uint32_t m_pollingRate = 40;
    std::int32_t m_timeOutUSS = 2000;
    std::uint32_t m_timeWaitCtlMs = 80;
    std::int32_t m_waitRetriggerMs = 500;
    std::uint32_t m_timeOutMonoFlopMs = 20;
    std::uint16_t m_objectId = 1;

    std::unique_ptr<CTriggerMonoFlop> m_monoFlop;
    std::unique_ptr<CInputPollerContext> m_footControlContext;
    std::unique_ptr<CInputPollerContext> m_keyContext;
    std::unique_ptr<CInputPollerContext> m_mainMotorContext;

    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace USSZB2
