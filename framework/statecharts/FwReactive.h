#pragma once
// A reactive object: a statechart bound to one framework thread. Events sent to it are queued
// on that thread and dispatched one at a time, each to completion. Any thread may send; every
// other operation belongs to the object's thread.
#include "framework/statecharts/FwEvent.h"

#include <atomic>
#include <cstdint>

class FwThread;
class FwComponentState;
class FwGuardedObject;
class FwTimeoutEvent;

class FwReactive {
public:
    // Results of consumeEvent.
    static constexpr std::int32_t kNotConsumed = 0;
    static constexpr std::int32_t kConsumed = 1;
    static constexpr std::int32_t kIgnored = 2;
    static constexpr std::int32_t kTerminated = 3;

    // A null thread binds the object to the framework's main thread.
    explicit FwReactive(FwThread* thread = nullptr);
    // Binds the object to the thread as that thread's active object when active is set.
    FwReactive(FwThread* thread, bool active);
    virtual ~FwReactive();

    FwReactive(const FwReactive&) = delete;
    FwReactive& operator=(const FwReactive&) = delete;

    virtual std::int32_t consumeEvent(FwEvent* event);
    virtual std::int32_t consumeTrigger(FwEvent* event);
    virtual std::int32_t handleEvent(FwEvent* event);
    virtual std::int32_t handleTrigger(FwEvent* event) { return handleEvent(event); }
    virtual bool startBehavior();
    virtual void enterRootDefault();
    virtual std::int32_t dispatchToRoot(std::int32_t eventId);
    virtual void onEventNotConsumed(FwEvent*) {}
    virtual void onTriggerNotConsumed(FwEvent*) {}
    virtual bool send(FwEvent* event) { return send(event, 0); }
    virtual bool send(FwEvent* event, std::int32_t flag);
    virtual bool postEvent(FwEvent* event, std::int32_t flag);
    virtual void setThread(FwThread* thread, bool active);
    virtual FwTimeoutEvent* createTimeout(std::int32_t timeoutId, std::int32_t delayMs);
    virtual void releaseTimeout(FwTimeoutEvent* timeout);

    FwThread* getThread() const { return m_thread; }
    FwEvent* getCurrentEvent() const { return m_currentEvent; }
    FwComponentState* getRootState() const { return m_rootState; }
    void setRootState(FwComponentState* root) { m_rootState = root; }
    bool isActiveObject() const { return m_active; }
    void setEventGuard(FwGuardedObject* guard) { m_eventGuard = guard; }
    void setThreadGuard(bool threadGuard) { m_threadGuard = threadGuard; }

    void incrementNullConfigs();
    void decrementNullConfigs();
    std::uint32_t getNullConfigs() const { return m_status & kNullConfigMask; }
    void setReachedTerminate() { m_status |= kTerminatedBit; }
    void setDeleteOnTerminate(bool deleteOnTerminate);
    bool isTerminated() const { return (m_status & kTerminatedBit) != 0; }
    bool isUnderDestruction() const { return (m_status & kUnderDestructionBit) != 0; }
    bool shouldDeleteOnTerminate() const { return (m_status & kDeleteOnTerminateBit) != 0; }
    bool isStartPending() const { return (m_status & kStartPendingBit) != 0; }
    bool isBehaviorStarted() const { return (m_status & kBehaviorStartedBit) != 0; }
    bool isBusy() const { return m_busy; }
    // Lets a nested event loop dispatch to an object that is inside a dispatch already.
    void clearBusy() { m_busy = false; }
    std::uint32_t getStatus() const { return m_status; }

protected:
    void runNullTransitions();

    FwEvent m_startEvent;

private:
    static constexpr std::uint32_t kNullConfigMask = 0xFFFF;
    static constexpr std::uint32_t kTerminatedBit = 1u << 16;
    static constexpr std::uint32_t kUnderDestructionBit = 1u << 17;
    static constexpr std::uint32_t kDeleteOnTerminateBit = 1u << 18;
    static constexpr std::uint32_t kStartPendingBit = 1u << 19;
    static constexpr std::uint32_t kBehaviorStartedBit = 1u << 20;

    bool isDroppingEvents() const { return isTerminated() && shouldDeleteOnTerminate(); }

    // The status word belongs to the object's thread. send, which any thread may call, reads
    // only this flag, set when the object begins to be destroyed.
    std::uint32_t m_status = kDeleteOnTerminateBit;
    std::atomic<bool> m_destroying{false};
    FwThread* m_thread = nullptr;
    FwGuardedObject* m_eventGuard = nullptr;
    bool m_threadGuard = false;
    bool m_active = false;
    FwEvent* m_currentEvent = nullptr;
    FwComponentState* m_rootState = nullptr;
    bool m_busy = false;
};
