#include "messaging/MSGI/CHandledWatch.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/MSGI/evMSGIReceive.h"
#include "platform/PlatformThread.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace MSGI {

namespace {

// One followed message: the OS thread of its entry, and how many of its queuings for receivers
// on other threads have not ended yet.
struct Slot {
    const IMessage* message = nullptr;
    std::uint32_t entryThread = 0;
    std::int32_t pending = 0;
};

// Everything here under one lock, which nothing else is taken under; the receive events reach it
// only while some watch follows a message (g_watching), so that the machine's own messages pass by
// with one atomic load.
struct Watches {
    std::mutex mutex;
    std::condition_variable ended;
    std::array<Slot, CHandledWatch::kMaxWatched> slots;
};

Watches& watches()
{
    static Watches instance;
    return instance;
}

std::atomic<int> g_watching{0};

} // namespace

CHandledWatch::~CHandledWatch()
{
    clear();
}

void CHandledWatch::watch(IMessage* message)
{
    clear();
    if (message == nullptr) {
        return;
    }
    Watches& all = watches();
    std::lock_guard lock(all.mutex);
    for (int i = 0; i < kMaxWatched; ++i) {
        Slot& slot = all.slots[static_cast<std::size_t>(i)];
        if (slot.message == nullptr) {
            slot = {message, platform::currentThreadId(), 0};
            m_slot = i;
            m_message = message;
            ++g_watching;
            return;
        }
    }
}

bool CHandledWatch::isWaiting()
{
    if (m_slot < 0) {
        return false;
    }
    bool pending = false;
    {
        std::lock_guard lock(watches().mutex);
        pending = watches().slots[static_cast<std::size_t>(m_slot)].pending > 0;
    }
    const std::int64_t elapsed = m_message->getElapsedTime();
    if (pending && elapsed < kMaxHoldUs) {
        return true;
    }
    if ((MMU::CUntypedMemPool::getBusyMessagePools() > 0 || evMSGIReceive::getPool().getUsedCount() > kBusyDeliveries) &&
        elapsed < kMaxBusyPoolHoldUs) {
        return true;
    }
    clear();
    return false;
}

bool CHandledWatch::waitHandled(std::uint32_t ms)
{
    if (m_slot >= 0) {
        Watches& all = watches();
        std::unique_lock lock(all.mutex);
        const Slot& slot = all.slots[static_cast<std::size_t>(m_slot)];
        all.ended.wait_for(lock, std::chrono::milliseconds(ms), [&] { return slot.pending <= 0; });
    }
    return !isWaiting();
}

void CHandledWatch::clear()
{
    if (m_slot >= 0) {
        std::lock_guard lock(watches().mutex);
        watches().slots[static_cast<std::size_t>(m_slot)] = Slot{};
        --g_watching;
        m_slot = -1;
    }
    // Outside the lock: the last reference frees the message.
    m_message = nullptr;
}

bool CHandledWatch::noteQueued(const IMessage* message, const FwThread* thread)
{
    // See NOTE 2.
    if (g_watching.load() == 0 || thread == nullptr) {
        return false;
    }
    Watches& all = watches();
    std::lock_guard lock(all.mutex);
    for (Slot& slot : all.slots) {
        if (slot.message == message) {
            if (slot.entryThread == thread->getOsThreadId()) {
                return false;
            }
            ++slot.pending;
            return true;
        }
    }
    return false;
}

void CHandledWatch::noteEnded(const IMessage* message)
{
    Watches& all = watches();
    std::lock_guard lock(all.mutex);
    for (Slot& slot : all.slots) {
        if (slot.message == message) {
            if (--slot.pending == 0) {
                // Under the lock: the waiting entry may clear its slot as soon as it wakes.
                all.ended.notify_all();
            }
            return;
        }
    }
}

} // namespace MSGI

// NOTE 1: a receiver bound to the entry's own thread (the PC link's gateway forwarding what the PC
// sends back to it, say) gets its queued message only when the entry's handler returns. Waiting
// for it inside the handler would hold the entry until kMaxHoldUs for every request; its queue
// cannot run ahead of the entry either, since the entry fills it one request at a time.
//
// NOTE 2: the queuings are counted, not the message's references: a message class that keeps its
// last delivered message (CLastMessage) or the one a newer may merge into holds a reference
// beyond its receivers' handling, and the entry would wait for it until kMaxHoldUs.
