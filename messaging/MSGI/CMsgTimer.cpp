#include "messaging/MSGI/CMsgTimer.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/TCSI/assertionFailed.h"

#include <mutex>
#include <typeinfo>

namespace MSGI {

namespace {

MMU::CUntypedMemPool g_timerPool(8, sizeof(CMsgTimer), CMsgTimer::kClassName);

using TableLock = std::lock_guard<FwOsMutex>;

} // namespace

void* CMsgTimer::operator new(std::size_t size)
{
    TCSI_ASSERT(size == sizeof(CMsgTimer));
    return g_timerPool.allocate();
}

void CMsgTimer::operator delete(void* block)
{
    g_timerPool.deallocate(block);
}

MMU::CUntypedMemPool& CMsgTimer::getPool()
{
    return g_timerPool;
}

CMsgTimer::~CMsgTimer() = default;

const char* CMsgTimer::getName() const
{
    return kClassName;
}

void CMsgTimer::serialize(SERI::ISerContext&)
{
    TCSI_ASSERT(false && "the timer message is never serialised");
}

IMsgChannel* CMsgTimer::getChannel() const
{
    TCSI_ASSERT(false && "the timer message has no channel");
    return nullptr;
}

void CMsgTimer::accept(IMsgReceiver* receiver)
{
    auto* timerReceiver = dynamic_cast<CMsgTimerReceiver*>(receiver);
    TCSI_ASSERT(timerReceiver != nullptr);
    timerReceiver->onTimeout(this);
}

CMsgTimer::CMsgTimerReceiver::CMsgTimerReceiver() : IMsgReceiver(nullptr) {}

CMsgTimer::CMsgTimerReceiver::~CMsgTimerReceiver()
{
    // Once the slot is given back, the tick thread can no longer reach this object; a tick still
    // queued is discarded with the receiver thread's events.
    stopTimer();
}

void CMsgTimer::CMsgTimerReceiver::startTimeout(std::uint32_t ms)
{
    start(ms, true);
}

void CMsgTimer::CMsgTimerReceiver::startCyclicTimer(std::uint32_t ms)
{
    start(ms, false);
}

bool CMsgTimer::CMsgTimerReceiver::tryStartCyclicTimer(std::uint32_t ms, Requester requester)
{
    return tryStart(ms, false, requester);
}

bool CMsgTimer::CMsgTimerReceiver::tryStartTimeout(std::uint32_t ms, Requester requester)
{
    return tryStart(ms, true, requester);
}

bool CMsgTimer::CMsgTimerReceiver::tryStart(std::uint32_t ms, bool oneShot, Requester requester)
{
    CMsgTimerTable& table = CMsgTimerTable::instance();
    // The table's mutex is re-entrant: no other thread takes the last free slot between the look
    // and the start.
    TableLock lock(table.getMutex());
    TCSI_ASSERT(m_slot == -1); // a timer that runs is stopped before it is started again
    const std::uint32_t untouchable = requester == Requester::outside ? CMsgTimerTable::kReservedSlots : 0;
    if (table.getFreeCount() <= untouchable) {
        return false;
    }
    start(ms, oneShot);
    return true;
}

void CMsgTimer::CMsgTimerReceiver::start(std::uint32_t ms, bool oneShot)
{
    CMsgTimerTable& table = CMsgTimerTable::instance();
    TableLock lock(table.getMutex());
    TCSI_ASSERT(m_slot == -1); // a timer that runs is stopped before it is started again
    m_oneShot = oneShot;
    ++m_run;
    m_slot = table.startTimer(ms, this);
}

void CMsgTimer::CMsgTimerReceiver::stopTimer()
{
    CMsgTimerTable& table = CMsgTimerTable::instance();
    TableLock lock(table.getMutex());
    if (m_slot == -1) {
        return;
    }
    m_oneShot = false;
    table.stopTimer(m_slot);
    m_slot = -1;
}

bool CMsgTimer::CMsgTimerReceiver::isTimerRunning() const
{
    TableLock lock(CMsgTimerTable::instance().getMutex());
    return m_slot != -1;
}

void CMsgTimer::CMsgTimerReceiver::onTick(IMessage* message)
{
    const bool currentWaits = m_queuedTicks > 0 && m_queuedRun == m_run;
    if (currentWaits) {
        // A tick of this run waits already: the expiry is dropped.
        return;
    }
    if (m_queuedTicks < kMostQueuedTicks) {
        // None waits, or only one of an earlier run: this run's tick goes behind whatever came
        // since (see NOTE 1).
        ++m_queuedTicks;
        m_queuedRun = m_run;
        std::int64_t now = 0;
        OSSI::getTimeStamp(now);
        m_tickTime.store(now);
        queueOnBinding(message);
        return;
    }
    // The queue holds as many ticks as it may, the last of an earlier run: that one stands for
    // this run's expiry, which is not lost.
    m_queuedRun = m_run;
}

void CMsgTimer::CMsgTimerReceiver::receive(IMessage* message)
{
    bool current = false;
    {
        TableLock lock(CMsgTimerTable::instance().getMutex());
        // Ticks are handled in the order they were queued and only the last one queued can be of
        // the current run: one that has another behind it is an earlier run's.
        const bool last = m_queuedTicks <= 1;
        // Counted down before the handler runs: an expiry during onTimeout (of a timer the
        // handler starts again, say) queues a tick of its own instead of being dropped (NOTE 2).
        if (m_queuedTicks > 0) {
            --m_queuedTicks;
        }
        current = last && m_slot != -1 && m_queuedRun == m_run;
        if (current && m_oneShot) {
            m_oneShot = false;
            CMsgTimerTable::instance().stopTimer(m_slot);
            m_slot = -1;
        }
    }
    if (!current) {
        return;
    }
    // The table's own tick goes straight to the handler: the cast that accept makes from any
    // receiver to a timer receiver walks the virtual bases on every tick of every timer.
    if (typeid(*message) == typeid(CMsgTimer)) {
        onTimeout(static_cast<CMsgTimer*>(message));
    } else {
        message->accept(this);
    }
}

std::int64_t CMsgTimer::CMsgTimerReceiver::getTickLatency() const
{
    std::int64_t now = 0;
    OSSI::getTimeStamp(now);
    return OSSI::getElapsedMicroseconds(m_tickTime.load(), now);
}

} // namespace MSGI

// NOTE 1: all timers share one tick message, so a queued tick cannot say which run of the timer
// it was queued for. The receiver keeps that instead: m_run counts the starts, m_queuedTicks the
// ticks in the queue and m_queuedRun the run of the last one queued. A tick belongs to the run
// that expired. A timer that is stopped, or stopped and started again, while its tick waits would
// otherwise take that old tick as its own expiry and time out at once, long before its new time
// has run: the old tick is swallowed when it is handled. Should the new run expire while the old
// tick still waits, the new run's tick is queued behind it, not the old one taken over: a reply
// that came behind the old tick, before the new run's deadline, is then handled first and stops
// the timer, and the new tick is swallowed too. The old tick standing for the new run would
// deliver the time-out ahead of that reply. At most kMostQueuedTicks wait; only a timer started
// again and expired yet again while both still wait lets the last one stand for its newest run.
//
// NOTE 2: a tick of the current run in the queue keeps its further expiries out. The count is
// lowered when the handling of the tick starts, not when onTimeout returns: a one-shot timer
// restarted from its own onTimeout could otherwise expire before the handler returned, find its
// tick still counted and lose its only expiry. A cyclic timer whose thread is blocked still gets
// one onTimeout for all the periods it missed.
