#include "framework/statecharts/FwReactive.h"

#include "framework/statecharts/FwGuardedObject.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwState.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"

#include <cstdio>

namespace {
constexpr int kMaxNullPasses = 100;
} // namespace

FwReactive::FwReactive(FwThread* thread) : FwReactive(thread, false) {}

FwReactive::FwReactive(FwThread* thread, bool active) : m_startEvent(FwEvent::kStartEventId)
{
    m_startEvent.setDeleteAfterConsume(false);
    setThread(thread, active);
}

FwReactive::~FwReactive()
{
    m_status |= kUnderDestructionBit;
    m_destroying.store(true, std::memory_order_relaxed);
    if (!FwThread::isFrameworkEnding() && m_thread != nullptr) {
        m_thread->cancelEvents(this);
    }
    if (m_threadGuard && m_thread != nullptr) {
        m_thread->unlockGuard();
    }
}

std::int32_t FwReactive::consumeEvent(FwEvent* event)
{
    // One test of the status word on the way of every event; the cases it lets through are
    // sorted out after it.
    if ((m_status & (kUnderDestructionBit | kTerminatedBit)) != 0) {
        if (isUnderDestruction()) {
            return kIgnored;
        }
        if (isDroppingEvents()) {
            return kConsumed;
        }
    }
    FwLockGuard guard(m_eventGuard);
    std::int32_t result = handleEvent(event);
    if (result == kNotConsumed) {
        onEventNotConsumed(event);
    }
    return isTerminated() ? kTerminated : result;
}

std::int32_t FwReactive::consumeTrigger(FwEvent* event)
{
    std::int32_t result = handleEvent(event);
    if (isDroppingEvents()) {
        delete this;
        return result;
    }
    if (result == kNotConsumed) {
        onTriggerNotConsumed(event);
    }
    return result;
}

std::int32_t FwReactive::handleEvent(FwEvent* event)
{
    if ((m_status & (kUnderDestructionBit | kTerminatedBit | kStartPendingBit)) != 0) {
        if (isUnderDestruction()) {
            return kIgnored;
        }
        if (isDroppingEvents()) {
            return kConsumed;
        }
        if (isStartPending()) {
            m_status &= ~kStartPendingBit;
            m_busy = true;
            runNullTransitions();
            m_busy = false;
        }
    }
    if (event->getId() == FwEvent::kStartEventId || m_busy) {
        return kNotConsumed;
    }
    m_busy = true;
    m_currentEvent = event;
    std::int32_t result = dispatchToRoot(event->getId());
    if (getNullConfigs() != 0) {
        runNullTransitions();
    }
    m_currentEvent = nullptr;
    m_busy = false;
    return result;
}

bool FwReactive::startBehavior()
{
    if (isUnderDestruction()) {
        return false;
    }
    if (!isBehaviorStarted()) {
        m_status |= kBehaviorStartedBit;
        enterRootDefault();
        if (getNullConfigs() != 0) {
            // The null transitions run on the object's own thread, when it takes the start event.
            m_status |= kStartPendingBit;
            send(&m_startEvent, 0);
        }
    }
    if (isDroppingEvents()) {
        delete this;
        return false;
    }
    return !isTerminated();
}

void FwReactive::enterRootDefault()
{
    if (m_rootState != nullptr && m_rootState->getSubState() == nullptr) {
        m_rootState->enterDefault();
    }
}

std::int32_t FwReactive::dispatchToRoot(std::int32_t eventId)
{
    if (isUnderDestruction() || m_rootState == nullptr) {
        return kNotConsumed;
    }
    FwState* leaf = m_rootState->getActiveLeaf();
    return leaf != nullptr ? leaf->takeEvent(eventId) : kNotConsumed;
}

bool FwReactive::send(FwEvent* event, std::int32_t flag)
{
    if (m_destroying.load(std::memory_order_relaxed)) {
        return false;
    }
    return postEvent(event, flag);
}

bool FwReactive::postEvent(FwEvent* event, std::int32_t flag)
{
    if (event == nullptr || m_thread == nullptr) {
        return false;
    }
    event->setDestination(this);
    return m_thread->queueEvent(event, flag);
}

void FwReactive::setThread(FwThread* thread, bool active)
{
    if (thread != m_thread || m_thread == nullptr) {
        m_active = active;
        m_thread = thread;
    }
    if (m_thread == nullptr) {
        m_thread = FwDefaultThread::instance(true);
    }
}

FwTimeoutEvent* FwReactive::createTimeout(std::int32_t timeoutId, std::int32_t delayMs)
{
    return new FwTimeoutEvent(timeoutId, delayMs, this);
}

void FwReactive::releaseTimeout(FwTimeoutEvent* timeout)
{
    delete timeout;
}

void FwReactive::setDeleteOnTerminate(bool deleteOnTerminate)
{
    if (deleteOnTerminate) {
        m_status |= kDeleteOnTerminateBit;
    } else {
        m_status &= ~kDeleteOnTerminateBit;
    }
}

void FwReactive::incrementNullConfigs()
{
    if ((m_status & kNullConfigMask) == kNullConfigMask) {
        std::fputs("overflow in FwREactive too many active NULL Config's\n", stderr);
        return;
    }
    m_status += 1;
}

void FwReactive::decrementNullConfigs()
{
    if ((m_status & kNullConfigMask) == 0) {
        std::fputs("underflow in FwREactive less then 0 NULL Config's\n", stderr);
        return;
    }
    m_status -= 1;
}

void FwReactive::runNullTransitions()
{
    FwEvent* saved = m_currentEvent;
    FwEvent nullEvent(FwEvent::kNullEventId);
    m_currentEvent = &nullEvent;
    int passes = 0;
    while (getNullConfigs() != 0) {
        ++passes;
        if (passes > kMaxNullPasses || isUnderDestruction()) {
            break;
        }
        if (dispatchToRoot(FwEvent::kNullEventId) == kNotConsumed) {
            break;
        }
    }
    m_currentEvent = saved;
    if (passes > kMaxNullPasses) {
        std::fputs("Exception - Infinite Loop of null transitions found\n", stderr);
        m_status &= ~kNullConfigMask;
    }
}
