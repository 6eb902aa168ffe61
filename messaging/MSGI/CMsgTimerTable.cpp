#include "messaging/MSGI/CMsgTimerTable.h"

#include "framework/statecharts/FwTickTimer.h"
#include "messaging/MSGI/MsgiInternal.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <mutex>

namespace MSGI {

namespace {

using TableLock = std::lock_guard<FwOsMutex>;

// Ticks owed beyond the delivered ones are counted in up to this many (a clock whose timer has
// ended goes on counting).
constexpr std::uint64_t kMaxOwedTicks = 0xFFFF;

} // namespace

CMsgTimerTable& CMsgTimerTable::instance()
{
    // Made on first use, after the static objects of the package (the timer message's pool among
    // them), so that it is given up before them at exit.
    static CMsgTimerTable table;
    return table;
}

CMsgTimerTable::CMsgTimerTable()
{
    initFreeChain();
}

CMsgTimerTable::~CMsgTimerTable()
{
    // Queued ticks that were never handled keep their own references.
    if (m_message != nullptr) {
        m_message->release();
        m_message = nullptr;
    }
}

void CMsgTimerTable::initFreeChain()
{
    TableLock lock(m_mutex);
    if (m_initialised) {
        return;
    }
    for (std::uint32_t i = 0; i < kSlotCount; ++i) {
        m_slots[i].next = i + 1 < kSlotCount ? static_cast<std::uint8_t>(i + 1) : kNoSlot;
    }
    m_freeHead = 0;
    m_freeCount = kSlotCount;
    m_activeCount = 0;
    m_initialised = true;
}

std::int16_t CMsgTimerTable::startTimer(std::uint32_t ms, Receiver* receiver)
{
    TCSI_ASSERT(receiver != nullptr);
    TableLock lock(m_mutex);
    std::uint32_t ticks = ms / m_tickPeriod;
    TCSI_ASSERT(ticks <= kMaxTicks);
    if (ticks == 0) {
        ticks = 1;
    }
    if (m_message == nullptr) {
        m_message = new CMsgTimer;
        m_message->addRef();
    }
    TCSI_ASSERT(m_freeCount > 0 && m_freeHead != kNoSlot); // more than 60 timers at once

    // Ticks that fell due while the source slept are still to come and count this timer down too.
    std::uint64_t owed = 0;
    if (m_tickClock != nullptr && detail::isReleased()) {
        std::uint64_t due = m_tickClock->getDueTicks();
        owed = due > m_ticks ? std::min(due - m_ticks, kMaxOwedTicks) : 0;
    }
    std::uint8_t index = m_freeHead;
    Slot& slot = m_slots[index];
    m_freeHead = slot.next;
    --m_freeCount;
    slot.receiver = receiver;
    slot.reload = static_cast<std::uint16_t>(ticks);
    slot.counter = static_cast<std::uint32_t>(ticks + owed);
    slot.next = kNoSlot;
    slot.expired = false;
    m_active[m_activeCount++] = index;
    if (m_tickClock != nullptr) {
        m_tickClock->requestTick(m_ticks + slot.counter);
    }
    return static_cast<std::int16_t>(index);
}

bool CMsgTimerTable::stopTimer(std::int16_t slot)
{
    TableLock lock(m_mutex);
    for (std::uint8_t i = 0; i < m_activeCount; ++i) {
        if (m_active[i] != slot) {
            continue;
        }
        // The list keeps the order of the starts, so that timers due in one tick expire in the
        // order in which they were started: the entries behind the stopped one move up.
        std::copy(m_active + i + 1, m_active + m_activeCount, m_active + i);
        --m_activeCount;
        Slot& freed = m_slots[slot];
        freed.receiver = nullptr;
        freed.next = m_freeHead;
        m_freeHead = static_cast<std::uint8_t>(slot);
        ++m_freeCount;
        return true;
    }
    return false;
}

void CMsgTimerTable::countTick()
{
    TableLock lock(m_mutex);
    ++m_ticks;
    if (!detail::isReleased()) {
        return;
    }
    for (std::uint8_t i = 0; i < m_activeCount; ++i) {
        Slot& slot = m_slots[m_active[i]];
        if (--slot.counter == 0) {
            slot.counter = slot.reload;
            slot.expired = true;
        }
    }
}

void CMsgTimerTable::deliverTick()
{
    TableLock lock(m_mutex);
    for (std::uint8_t i = 0; i < m_activeCount; ++i) {
        Slot& slot = m_slots[m_active[i]];
        if (slot.expired) {
            slot.expired = false;
            // Only queues an event: the active list stays as it is.
            slot.receiver->onTick(m_message);
        }
    }
}

void CMsgTimerTable::reset()
{
    std::shared_ptr<FwTickClock> clock;
    {
        TableLock lock(m_mutex);
        for (std::uint8_t i = 0; i < m_activeCount; ++i) {
            Slot& slot = m_slots[m_active[i]];
            slot.receiver = nullptr;
            slot.expired = false;
        }
        clock.swap(m_tickClock);
        m_ticks = 0;
        m_tickPeriod = kDefaultTickPeriodMs;
        // The mutex is re-entrant: the chain is built anew under the same lock.
        m_initialised = false;
        initFreeChain();
    }
}

void CMsgTimerTable::setTickPeriod(std::uint32_t ms)
{
    if (ms == 0) {
        return;
    }
    TableLock lock(m_mutex);
    m_tickPeriod = static_cast<std::uint16_t>(ms > 0xFFFF ? 0xFFFF : ms);
}

void CMsgTimerTable::setTickClock(std::shared_ptr<FwTickClock> clock)
{
    TableLock lock(m_mutex);
    m_tickClock = std::move(clock);
    m_ticks = 0;
}

std::uint32_t CMsgTimerTable::onHorizon(void* raw)
{
    auto* table = static_cast<CMsgTimerTable*>(raw);
    TableLock lock(table->m_mutex);
    if (table->m_activeCount == 0) {
        return FwTickTimer::kNoWork;
    }
    if (!detail::isReleased()) {
        return 1;
    }
    std::uint32_t ahead = FwTickTimer::kNoWork;
    for (std::uint8_t i = 0; i < table->m_activeCount; ++i) {
        ahead = std::min(ahead, table->m_slots[table->m_active[i]].counter);
    }
    return std::max<std::uint32_t>(ahead, 1);
}

std::uint32_t CMsgTimerTable::getLongestTimeMs(Longest longest) const
{
    const std::uint32_t wholeTicks = kMaxTicks * m_tickPeriod;
    return longest == Longest::wholeTicks ? wholeTicks : wholeTicks + m_tickPeriod - 1;
}

std::uint32_t CMsgTimerTable::getActiveCount()
{
    TableLock lock(m_mutex);
    return m_activeCount;
}

std::uint32_t CMsgTimerTable::getFreeCount()
{
    TableLock lock(m_mutex);
    return m_freeCount;
}

} // namespace MSGI
