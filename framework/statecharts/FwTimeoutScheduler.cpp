/*
 * Keeps pending timeouts in a binary heap ordered by due time and hands each expired one to the
 * queue of its destination's thread. Handed-over timeouts stay on a delivered list until they are
 * destroyed or cancelled, so a cancel can still reach them in the queue. In real-time mode a tick
 * adds one period to the clock; otherwise it jumps the clock to the next due time once no thread
 * is busy. One re-entrant mutex, made by start(), guards heap, list and clock; until then
 * setTimeout refuses timeouts.
 */
#include "framework/statecharts/FwTimeoutScheduler.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_instanceMutex;
// Written under g_instanceMutex, read without it: every framework thread looks the manager up
// twice on every pass of its loop, which took a process-wide lock pair on each wake-up.
std::atomic<FwTimeoutScheduler*> g_instance{nullptr};
bool g_schedulerDestroyed = false;
// Stays true after the manager is destroyed; together with g_schedulerDestroyed it tells a second
// initialisation from a new start.
bool g_initialised = false;

// Takes the manager's mutex for a scope; the mutex is re-entrant (a timeout freed under the
// lock takes it again to leave the delivered list).
class SchedulerLock {
public:
    explicit SchedulerLock(FwOsMutex* mutex) : m_mutex(mutex) { m_mutex->lock(); }
    ~SchedulerLock() { m_mutex->unlock(); }
    SchedulerLock(const SchedulerLock&) = delete;
    SchedulerLock& operator=(const SchedulerLock&) = delete;

private:
    FwOsMutex* m_mutex;
};

// A wildcard id on either side matches. Ids are compared as 16-bit values, because getTimeoutId
// narrows too: 65537 matches 1.
bool matches(const FwTimeoutEvent* timeout, FwReactive* destination, std::int32_t timeoutId)
{
    if (timeout->getDestination() != destination) {
        return false;
    }
    std::int16_t id = static_cast<std::int16_t>(timeoutId);
    return id == FwEvent::kAnyEventId || timeout->getTimeoutId() == FwEvent::kAnyEventId ||
           timeout->getTimeoutId() == id;
}

constexpr std::uint32_t kBit31 = 0x80000000u;

} // namespace

// Returns null while an initialised manager exists. The flags are set in a scope of their own:
// instance() takes the same mutex, which is not re-entrant, and refuses while g_schedulerDestroyed
// is set.
FwTimeoutScheduler* FwTimeoutScheduler::initInstance(std::int32_t tickMs, std::uint32_t maxTimeouts, bool realTime)
{
    {
        std::lock_guard lock(g_instanceMutex);
        // A manager destroyed at the end of an earlier framework of the process is made anew.
        if (g_initialised && !g_schedulerDestroyed) {
            return nullptr;
        }
        g_initialised = true;
        g_schedulerDestroyed = false;
    }
    FwTimeoutScheduler* scheduler = instance(tickMs, maxTimeouts, realTime);
    if (scheduler != nullptr) {
        scheduler->start();
    }
    return scheduler;
}

// Returns the existing manager whatever the arguments are. A negative tickMs makes this a pure
// lookup: null instead of a new manager when there is none.
FwTimeoutScheduler* FwTimeoutScheduler::instance(std::int32_t tickMs, std::uint32_t maxTimeouts, bool realTime)
{
    bool created = false;
    FwTimeoutScheduler* scheduler;
    {
        std::lock_guard lock(g_instanceMutex);
        if (g_schedulerDestroyed) {
            return nullptr;
        }
        scheduler = g_instance.load(std::memory_order_relaxed);
        if (scheduler == nullptr) {
            if (tickMs < 0) {
                return nullptr;
            }
            scheduler = new FwTimeoutScheduler(static_cast<std::uint32_t>(tickMs), maxTimeouts, realTime);
            // The release store pairs with the acquire load in existingInstance, so a thread that
            // sees the pointer also sees the constructed object.
            g_instance.store(scheduler, std::memory_order_release);
            created = true;
        }
    }
    if (created) {
        // Grow the pool once, so that the first timeouts need no allocation.
        FwTimeoutPool& pool = FwTimeoutPool::instance();
        // The constructor has set the pool's growth, so with an empty free list this one
        // allocation carves a whole chunk: maxTimeouts of 100 leaves 100 free blocks. A null block
        // is ignored by release.
        pool.release(pool.allocate(sizeof(FwTimeoutEvent)), sizeof(FwTimeoutEvent));
    }
    return scheduler;
}

FwTimeoutScheduler* FwTimeoutScheduler::existingInstance()
{
    // Null before the first instance and once destroyInstance has begun.
    return g_instance.load(std::memory_order_acquire);
}

void FwTimeoutScheduler::destroyInstance()
{
    FwTimeoutScheduler* scheduler;
    {
        std::lock_guard lock(g_instanceMutex);
        // The pointer is cleared before the delete, so that destructors of the remaining timeouts
        // find no manager to call back into.
        scheduler = g_instance.exchange(nullptr, std::memory_order_acq_rel);
        g_schedulerDestroyed = true;
    }
    delete scheduler;
}

// One slot more than maxTimeouts, because slot 0 stays unused: the heap starts at 1, which puts
// the parent of slot i at i / 2.
FwTimeoutScheduler::FwTimeoutScheduler(std::uint32_t tickMs, std::uint32_t maxTimeouts, bool realTime)
    : m_heap(maxTimeouts + 1, nullptr), m_heapCapacity(maxTimeouts + 1), m_tickMs(tickMs), m_realTime(realTime)
{
    m_delivered.reserve(maxTimeouts);
    FwTimeoutPool::instance().setGrowth(maxTimeouts);
}

FwTimeoutScheduler::~FwTimeoutScheduler()
{
    // The tick source goes first, without the lock: its thread may be waiting for it.
    delete m_tickSource;
    m_tickSource = nullptr;
    m_tickClock.reset();
    m_currentTime = 0;
    m_tickMs = 0;
    delete m_mutex;
    m_mutex = nullptr;
    // Delivered timeouts have been handed to a thread's queue, so they are only forgotten here;
    // those still in the heap belong to the manager and are deleted, whatever their disposal mode.
    m_delivered.clear();
    for (std::uint32_t i = 1; i <= m_heapCount; ++i) {
        delete m_heap[i];
        m_heap[i] = nullptr;
    }
    m_heapCount = 0;
}

void FwTimeoutScheduler::start()
{
    // The mutex comes before the tick source, whose first tick may arrive as soon as it is made.
    m_mutex = FwOsServiceFactory::instance().createMutex();
    m_busyCount.store(0);
    FwAbstractTickTimerFactory* factory = FwTickTimerFactoryHook::get();
    if (factory == nullptr) {
        factory = &FwOsServiceFactory::instance();
    }
    m_tickSource = m_realTime ? factory->createRealTimeTimer(m_tickMs, &FwTimeoutScheduler::onTick, this)
                              : factory->createIdleTimer(&FwTimeoutScheduler::onTick, this);
    // Only a real-time source with a nonzero period may sleep through ticks. In the other cases
    // the clock stays null and no ticks count as owed.
    if (m_realTime && m_tickSource != nullptr && m_tickMs > 0) {
        m_tickClock = m_tickSource->getTickClock();
        m_tickSource->setWorkHorizon(&FwTimeoutScheduler::onHorizon, this);
    }
}

void FwTimeoutScheduler::onTick(void* scheduler)
{
    static_cast<FwTimeoutScheduler*>(scheduler)->tick();
}

void FwTimeoutScheduler::tick()
{
    if (m_mutex == nullptr) {
        return;
    }
    SchedulerLock lock(m_mutex);
    if (m_realTime) {
        // Counts delivered ticks, in step with the source's numbering, so that owedTicksLocked can
        // subtract one from the other.
        ++m_ticks;
        m_currentTime += m_tickMs;
    } else if (m_busyCount.load(std::memory_order_relaxed) == 0 && m_heapCount > 0) {
        m_currentTime = m_heap[1]->getDueTime();
    }
    processExpired();
}

// Runs on the source's thread and takes the manager's mutex. setTimeout calls requestTick with
// that mutex held, so a source must not call this under a lock that its requestTick needs, or the
// two deadlock.
std::uint32_t FwTimeoutScheduler::onHorizon(void* raw)
{
    auto* scheduler = static_cast<FwTimeoutScheduler*>(raw);
    if (scheduler->m_mutex == nullptr) {
        return FwTickTimer::kNoWork;
    }
    SchedulerLock lock(scheduler->m_mutex);
    return scheduler->m_heapCount == 0 ? FwTickTimer::kNoWork
                                       : scheduler->ticksUntilLocked(scheduler->m_heap[1]->getDueTime());
}

// Ticks that the source has let fall due without delivering them yet (real time only).
std::uint32_t FwTimeoutScheduler::owedTicksLocked() const
{
    if (m_tickClock == nullptr) {
        return 0;
    }
    std::uint64_t due = m_tickClock->getDueTicks();
    return due > m_ticks ? static_cast<std::uint32_t>(due - m_ticks) : 0;
}

// The ticks, counted from the last delivered, until the clock reaches the due time (at least 1).
std::uint32_t FwTimeoutScheduler::ticksUntilLocked(std::uint32_t dueTime) const
{
    if (m_tickMs == 0 || dueTime <= m_currentTime) {
        return 1;
    }
    // Rounds up to whole ticks: at time 100 with a period of 10, a due time of 125 gives (25 + 9)
    // / 10 = 3 ticks, which reach 130.
    return (dueTime - m_currentTime + m_tickMs - 1) / m_tickMs;
}

// The caller holds the mutex. Handles everything due by now, earliest first, so one large step of
// the clock can release many timeouts.
void FwTimeoutScheduler::processExpired()
{
    while (m_heapCount > 0 && m_heap[1]->getDueTime() <= m_currentTime) {
        if (m_currentTime >= kBit31) {
            // Keep the clock and the due times below 2^31 so that they never wrap.
            for (std::uint32_t i = 1; i <= m_heapCount; ++i) {
                m_heap[i]->setDueTime(m_heap[i]->getDueTime() & ~kBit31);
            }
            m_currentTime &= ~kBit31;
        }
        FwTimeoutEvent* top = m_heap[1];
        heapRemoveTop();
        bool delivered =
            top->getTimeoutId() != FwTimeoutEvent::kDelayTimeoutId && top->getId() != FwEvent::kCancelledEventId;
        // Listed before it is queued: the destination's thread may dispatch and free the timeout
        // at once, and its destructor must then find the entry. After a successful hand-over the
        // pointer must not be used here.
        if (delivered) {
            appendDelivered(top);
        }
        deliverTimeout(top);
    }
}

void FwTimeoutScheduler::deliverTimeout(FwTimeoutEvent* timeout)
{
    if (timeout->getTimeoutId() == FwTimeoutEvent::kDelayTimeoutId) {
        // The event has done its work once the waiting thread is woken; it goes to no queue and is
        // freed here.
        if (FwDelay* delay = timeout->getDelayObject()) {
            delay->expire();
        }
        timeout->freeEvent();
        return;
    }
    if (timeout->getId() == FwEvent::kCancelledEventId) {
        return;
    }
    FwReactive* destination = timeout->getDestination();
    FwThread* thread = destination != nullptr ? destination->getThread() : nullptr;
    // queueEvent runs with the manager's mutex held, so a thread's queue lock is taken after this
    // one.
    if (thread == nullptr || !thread->queueEvent(timeout, 0)) {
        // Nobody will dispatch it: take it back.
        removeDeliveredLocked(timeout);
        timeout->freeEvent();
    }
}

// Takes the timeout over. On false it has already been freed through freeEvent, so the caller must
// not touch it again.
bool FwTimeoutScheduler::setTimeout(FwTimeoutEvent* timeout)
{
    if (m_mutex == nullptr) {
        timeout->freeEvent();
        return false;
    }
    SchedulerLock lock(m_mutex);
    // Owed ticks count as passed. With a period of 10, a clock at 1000 after 100 delivered ticks
    // and 103 due, now is 1030 and a delay of 50 falls due at 1080; counted from 1000 it would
    // fire 30 ms early.
    const std::uint32_t now = m_currentTime + owedTicksLocked() * m_tickMs;
    timeout->setDueTime(now + static_cast<std::uint32_t>(timeout->getDelay()));
    timeout->setOrder(++m_setCount);
    if (!heapInsert(timeout)) {
        timeout->freeEvent();
        return false;
    }
    // Only a new earliest timeout needs a request, since otherwise the source already has to wake
    // for an earlier one. In the example above it asks for tick 100 + 8 = 108.
    if (m_tickClock != nullptr && m_heap[1] == timeout) {
        // The source may sleep past it: the tick that delivers it is asked for.
        m_tickClock->requestTick(m_ticks + ticksUntilLocked(timeout->getDueTime()));
    }
    return true;
}

// A timeout still in the heap is removed and freed. One already handed over may sit in a thread's
// queue, so it is only marked cancelled and taken off the delivered list. A specific id cancels
// one timeout at most, looked for in the event being handled, then the heap, then the delivered
// list; the wildcard cancels all of the object's timeouts in heap and list.
void FwTimeoutScheduler::cancelTimeouts(std::int32_t timeoutId, FwReactive* reactive)
{
    if (reactive == nullptr || m_mutex == nullptr) {
        return;
    }
    SchedulerLock lock(m_mutex);
    FwEvent* current = reactive->getCurrentEvent();
    FwTimeoutEvent* currentTimeout = current != nullptr && current->getId() == FwEvent::kTimeoutEventId
                                         ? static_cast<FwTimeoutEvent*>(current)
                                         : nullptr;
    if (static_cast<std::int16_t>(timeoutId) == FwEvent::kAnyEventId) {
        // The search starts again after each removal, because heapRemoveAt moves other entries
        // around.
        for (std::uint32_t index; (index = heapFind(reactive, FwEvent::kAnyEventId)) != 0;) {
            FwTimeoutEvent* timeout = m_heap[index];
            heapRemoveAt(index);
            timeout->freeEvent();
        }
        for (std::size_t i = 0; i < m_delivered.size();) {
            FwTimeoutEvent* timeout = m_delivered[i];
            if (timeout->getDestination() == reactive) {
                timeout->setId(FwEvent::kCancelledEventId);
                // The last entry fills the gap and i stays, so that it is checked too: from A, B,
                // C with A cancelled the list becomes C, B and C is looked at next.
                m_delivered[i] = m_delivered.back();
                m_delivered.pop_back();
            } else {
                ++i;
            }
        }
        return;
    }
    if (currentTimeout != nullptr && currentTimeout->getTimeoutId() == static_cast<std::int16_t>(timeoutId)) {
        currentTimeout->setId(FwEvent::kCancelledEventId);
        removeDeliveredLocked(currentTimeout);
        return;
    }
    if (std::uint32_t index = heapFind(reactive, timeoutId)) {
        FwTimeoutEvent* timeout = m_heap[index];
        heapRemoveAt(index);
        timeout->freeEvent();
        return;
    }
    if (FwTimeoutEvent* delivered = findDeliveredTimeout(timeoutId, reactive)) {
        delivered->setId(FwEvent::kCancelledEventId);
        removeDeliveredLocked(delivered);
    }
}

// cancelTimeouts calls this with the mutex already held, which keeps the timeout it gets from
// leaving the list before it is marked.
FwTimeoutEvent* FwTimeoutScheduler::findDeliveredTimeout(std::int32_t timeoutId, FwReactive* reactive)
{
    if (m_mutex == nullptr) {
        return nullptr;
    }
    SchedulerLock lock(m_mutex);
    for (FwTimeoutEvent* timeout : m_delivered) {
        if (timeout->getDestination() == reactive &&
            (static_cast<std::int16_t>(timeoutId) == FwEvent::kAnyEventId ||
             timeout->getTimeoutId() == static_cast<std::int16_t>(timeoutId))) {
            return timeout;
        }
    }
    return nullptr;
}

// Called for every timeout destroyed while a manager exists, so one that is not on the list is a
// normal case.
void FwTimeoutScheduler::removeDeliveredTimeout(FwTimeoutEvent* timeout)
{
    if (m_mutex == nullptr) {
        return;
    }
    SchedulerLock lock(m_mutex);
    removeDeliveredLocked(timeout);
}

bool FwTimeoutScheduler::removeDeliveredLocked(FwTimeoutEvent* timeout)
{
    for (std::size_t i = 0; i < m_delivered.size(); ++i) {
        if (m_delivered[i] == timeout) {
            // The last entry takes the freed place; the list keeps no order.
            m_delivered[i] = m_delivered.back();
            m_delivered.pop_back();
            return true;
        }
    }
    return false;
}

void FwTimeoutScheduler::appendDelivered(FwTimeoutEvent* timeout)
{
    if (m_delivered.size() == m_delivered.capacity()) {
        // The extra 1 lets the list grow from a capacity of 0.
        m_delivered.reserve(2 * m_delivered.size() + 1);
    }
    m_delivered.push_back(timeout);
}

bool FwTimeoutScheduler::heapInsert(FwTimeoutEvent* timeout)
{
    // With a capacity of 101 the hundredth timeout still fits (99 + 1 < 101) and the next is
    // refused, leaving the heap unchanged.
    if (m_heapCount + 1 >= m_heapCapacity) {
        std::fputs("\n\nTimer heap overflow\n\n", stderr);
        return false;
    }
    ++m_heapCount;
    m_heap[m_heapCount] = timeout;
    siftUp(m_heapCount);
    return true;
}

// The signed difference puts order 0xFFFFFFFF before order 0 (it is -1), which holds as long as
// the two counts are less than 2^31 apart.
bool FwTimeoutScheduler::firesBefore(const FwTimeoutEvent* first, const FwTimeoutEvent* second)
{
    if (first->getDueTime() != second->getDueTime()) {
        return first->getDueTime() < second->getDueTime();
    }
    // Timeouts due together fire in the order in which they were set; the count may wrap.
    return static_cast<std::int32_t>(first->getOrder() - second->getOrder()) < 0;
}

// Parents that fire later move down into the gap, and the moving entry is written once, at its
// final place.
void FwTimeoutScheduler::siftUp(std::uint32_t index)
{
    FwTimeoutEvent* moving = m_heap[index];
    while (index > 1 && firesBefore(moving, m_heap[index / 2])) {
        m_heap[index] = m_heap[index / 2];
        index /= 2;
    }
    m_heap[index] = moving;
}

void FwTimeoutScheduler::siftDown(std::uint32_t index)
{
    FwTimeoutEvent* moving = m_heap[index];
    for (;;) {
        std::uint32_t child = 2 * index;
        if (child > m_heapCount) {
            break;
        }
        // The earlier of the two children moves up; taking the later one would put it above a
        // sibling that fires first.
        if (child + 1 <= m_heapCount && firesBefore(m_heap[child + 1], m_heap[child])) {
            ++child;
        }
        if (!firesBefore(m_heap[child], moving)) {
            break;
        }
        m_heap[index] = m_heap[child];
        index = child;
    }
    m_heap[index] = moving;
}

void FwTimeoutScheduler::heapRemoveTop()
{
    heapRemoveAt(1);
}

// The index must lie between 1 and m_heapCount. The last entry fills the gap, unless it was itself
// the one removed.
void FwTimeoutScheduler::heapRemoveAt(std::uint32_t index)
{
    FwTimeoutEvent* last = m_heap[m_heapCount];
    m_heap[m_heapCount] = nullptr;
    --m_heapCount;
    if (index > m_heapCount) {
        return;
    }
    m_heap[index] = last;
    // The last entry may come from another branch and fire before the gap's parent. In a heap of
    // 10, 50, 20, 60, 70, 30, removing slot 4 puts 30 below 50, so it has to move up to slot 2.
    if (index == 1 || firesBefore(m_heap[index / 2], last)) {
        siftDown(index);
    } else {
        siftUp(index);
    }
}

// A linear search in slot order, so of several matches the first found need not be the earliest
// due. 0 means none, as slot 0 is unused.
std::uint32_t FwTimeoutScheduler::heapFind(FwReactive* destination, std::int32_t timeoutId) const
{
    for (std::uint32_t i = 1; i <= m_heapCount; ++i) {
        if (matches(m_heap[i], destination, timeoutId)) {
            return i;
        }
    }
    return 0;
}

void FwTimeoutScheduler::advanceTime(std::uint32_t total, std::uint32_t step)
{
    if (m_mutex == nullptr || step == 0) {
        return;
    }
    // The lock is dropped between steps, so other threads can set or cancel timeouts in between.
    // Only whole steps are made: a total of 25 with a step of 10 advances the clock by 30.
    for (std::uint32_t passed = 0; passed < total; passed += step) {
        SchedulerLock lock(m_mutex);
        m_currentTime += step;
        processExpired();
    }
}

// Unlike an idle tick this ignores the busy count. Other timeouts due at the same time are
// delivered in the same call.
void FwTimeoutScheduler::jumpToNextTimeout()
{
    if (m_mutex == nullptr) {
        return;
    }
    SchedulerLock lock(m_mutex);
    if (m_heapCount > 0) {
        m_currentTime = m_heap[1]->getDueTime();
        processExpired();
    }
}

void FwTimeoutScheduler::setCurrentTime(std::uint32_t time)
{
    if (m_mutex == nullptr) {
        m_currentTime = time & 0x7FFFFFFFu;
        return;
    }
    SchedulerLock lock(m_mutex);
    // Due times in the heap stay as they are: moving the clock from 1000 to 5000 makes a timeout
    // due at 3000 overdue, but it is delivered only when expired timeouts are next processed.
    m_currentTime = time & 0x7FFFFFFFu;
}

std::uint32_t FwTimeoutScheduler::getCurrentTime() const
{
    if (m_mutex == nullptr) {
        return m_currentTime;
    }
    SchedulerLock lock(m_mutex);
    // Adds the owed ticks just as setTimeout does, so that a time read here and a due time set at
    // the same moment agree.
    return m_currentTime + owedTicksLocked() * m_tickMs;
}

// Counts the heap only; timeouts already handed to a thread are in getDeliveredCount.
std::uint32_t FwTimeoutScheduler::getPendingCount() const
{
    if (m_mutex == nullptr) {
        return m_heapCount;
    }
    SchedulerLock lock(m_mutex);
    return m_heapCount;
}

std::uint32_t FwTimeoutScheduler::getDeliveredCount() const
{
    if (m_mutex == nullptr) {
        return static_cast<std::uint32_t>(m_delivered.size());
    }
    SchedulerLock lock(m_mutex);
    return static_cast<std::uint32_t>(m_delivered.size());
}
