#include "framework/MMU/CUntypedMemPool.h"

#include "framework/MMU/PoolPoisoning.h"
#include "framework/MMU/PoolReports.h"
#include "framework/OSSI/CountingAllocator.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace MMU {

namespace {
// The low state: a fifth of the blocks or fewer free (200 of 1000).
std::uint32_t lowThresholdOf(std::uint32_t count)
{
    return count - (count * 4) / 5;
}

// The message pools half in use now.
std::atomic<std::uint32_t> g_busyMessagePools{0};
} // namespace

CUntypedMemPool::CUntypedMemPool(std::uint32_t count, std::size_t blockSize, const char* name, Use use)
    : m_blockSize(blockSize), m_lowThreshold(lowThresholdOf(count)), m_name(name),
      m_count(static_cast<std::uint16_t>(count)), m_freeCount(count), m_lowestFreeCount(count), m_use(use)
{
    TCSI_ASSERT_AT(count <= kMaxCount, 31);
    // A block size of 0 would make every block the same address.
    TCSI_ASSERT(blockSize > 0);
    const bool fits = blockSize <= SIZE_MAX / (count == 0 ? 1 : count);
    // The reserve comes from the host's pages, outside the counted heap; a block counts as it is
    // handed out (see NOTE 3). calloc's large blocks are fresh pages: zero, and backed only as
    // blocks come into use.
    m_area = fits ? static_cast<unsigned char*>(std::calloc(count == 0 ? 1 : count, blockSize)) : nullptr;
    TCSI_ASSERT_AT(m_area != nullptr, 30);

    // The ring starts empty and the flags clear, and neither is written here: see NOTE 2.
    m_ring.reset(static_cast<std::uint16_t*>(std::calloc(count + 1, sizeof(std::uint16_t))));
    m_inUse.reset(static_cast<std::uint8_t*>(std::calloc(count == 0 ? 1 : count, 1)));
    TCSI_ASSERT_AT(m_ring != nullptr && m_inUse != nullptr, 30);
    detail::poisonBlock(m_area, count * blockSize);
}

void CUntypedMemPool::FreeArray::operator()(void* array) const noexcept
{
    std::free(array);
}

CUntypedMemPool::~CUntypedMemPool()
{
    if (m_halfUsed.exchange(false)) {
        g_busyMessagePools.fetch_sub(1);
    }
    detail::unpoisonBlock(m_area, m_count * m_blockSize);
    std::free(m_area);
    m_area = nullptr;
}

void* CUntypedMemPool::allocate()
{
    std::uint16_t index = takeUnusedIndex();
    if (index == kNoIndex) {
        index = OSSI::ringBufferGet(m_ring.get(), m_readIndex, m_writeIndex, m_count + 1);
    }
    if (index == kNoIndex) {
        if (!m_emptyReported.exchange(true)) {
            reportPoolEmpty(m_name);
        }
        return ::operator new(m_blockSize);
    }
    // A block handed out while in use: the ring itself is corrupt.
    const bool wasInUse = std::atomic_ref<std::uint8_t>(m_inUse[index]).exchange(1) != 0;
    TCSI_ASSERT(!wasInUse);
    noteFreeCount(m_freeCount.fetch_sub(1) - 1);
    if (m_use == Use::messages) {
        followHalfUse();
    }
    OSSI::countPooledAllocation(m_blockSize);
    void* block = blockAddress(index);
    detail::unpoisonBlock(block, m_blockSize);
    return block;
}

void CUntypedMemPool::deallocate(void* block)
{
    const std::uint16_t index = indexOf(block);
    if (index == kNoIndex) {
        ::operator delete(block);
        return;
    }
    // A pointer into the middle of a block was never handed out.
    TCSI_ASSERT(blockAddress(index) == block);
    releaseIndex(index);
}

std::uint16_t CUntypedMemPool::takeUnusedIndex()
{
    std::uint32_t unused = m_unused.load(std::memory_order_relaxed);
    while (unused < m_count) {
        if (m_unused.compare_exchange_weak(unused, unused + 1)) {
            return static_cast<std::uint16_t>(unused);
        }
    }
    return kNoIndex;
}

void CUntypedMemPool::releaseIndex(std::uint16_t index)
{
    // See NOTE 1.
    const bool wasInUse = std::atomic_ref<std::uint8_t>(m_inUse[index]).exchange(0) != 0;
    TCSI_ASSERT_AT(wasInUse, 137);
    // Poisoned before it goes back: once in the ring, another thread may take it at once.
    detail::poisonBlock(blockAddress(index), m_blockSize);
    m_freeCount.fetch_add(1);
    if (m_use == Use::messages) {
        followHalfUse();
    }
    OSSI::countPooledRelease(m_blockSize);
    const bool roomLeft = OSSI::ringBufferPut(m_ring.get(), m_writeIndex, m_readIndex, index, m_count + 1);
    TCSI_ASSERT_AT(roomLeft, 137);
}

void CUntypedMemPool::noteFreeCount(std::uint32_t freeCount)
{
    std::uint32_t lowest = m_lowestFreeCount.load();
    while (freeCount < lowest && !m_lowestFreeCount.compare_exchange_weak(lowest, freeCount)) {
    }
    // Each begin and end is reported once, also when two threads see it together (see NOTE 4).
    if (freeCount <= m_lowThreshold) {
        if (!m_low.exchange(true)) {
            m_timesLow = 1;
            m_episodeFewest = freeCount;
            m_atMark = true;
            reportPoolLow(m_name, freeCount, m_count);
            return;
        }
        if (!m_atMark.exchange(true)) {
            m_timesLow.fetch_add(1);
        }
        std::uint32_t fewest = m_episodeFewest.load();
        while (freeCount < fewest && !m_episodeFewest.compare_exchange_weak(fewest, freeCount)) {
        }
        return;
    }
    m_atMark = false;
    if (freeCount > m_count / 2u && m_low.exchange(false)) {
        reportPoolLowEnded(m_name, m_timesLow.load(), m_episodeFewest.load(), m_count);
    }
}

void CUntypedMemPool::followHalfUse()
{
    // Until the flag agrees with the count this thread reads last: two threads that change the
    // count at once may set the flag in the wrong order, and the later one puts it right.
    const std::uint32_t half = m_count / 2u;
    for (;;) {
        const bool busy = m_freeCount.load() <= half;
        if (m_halfUsed.exchange(busy) != busy) {
            if (busy) {
                g_busyMessagePools.fetch_add(1);
            } else {
                g_busyMessagePools.fetch_sub(1);
            }
        }
        if ((m_freeCount.load() <= half) == busy) {
            return;
        }
    }
}

std::uint32_t CUntypedMemPool::getBusyMessagePools()
{
    return g_busyMessagePools.load();
}

std::uint32_t CUntypedMemPool::getUsedCount() const
{
    return m_count - m_freeCount.load();
}

void CUntypedMemPool::getStatistics(Statistics& statistics) const
{
    statistics.count = m_count;
    statistics.freeCount = m_freeCount.load();
    statistics.lowestFreeCount = m_lowestFreeCount.load();
}

void* CUntypedMemPool::blockAddress(std::uint16_t index) const
{
    if (index == kNoIndex) {
        return nullptr;
    }
    TCSI_ASSERT_AT(index < m_count, 51);
    return m_area + index * m_blockSize;
}

std::uint16_t CUntypedMemPool::indexOf(const void* address) const
{
    if (address == nullptr || m_count == 0) {
        return kNoIndex;
    }
    const auto where = reinterpret_cast<std::uintptr_t>(address);
    const auto first = reinterpret_cast<std::uintptr_t>(m_area);
    const std::uintptr_t last = first + (m_count - 1) * m_blockSize;
    if (where < first || where >= last + m_blockSize) {
        return kNoIndex;
    }
    return static_cast<std::uint16_t>((where - first) / m_blockSize);
}

} // namespace MMU

// NOTE 1: The ring alone notices a second release only when it overflows, that is when every
// other block is free at that moment. Otherwise the index would sit in the ring twice and the
// block would later be handed to two owners. The in-use flag of each block catches every second
// release at once; the ring's own check stays as the last line.
//
// The free count is kept in its own atomic rather than computed from the ring's indexes: the
// indexes change under the OS services' lock, which the pool cannot take to read them. It is
// raised before a block goes back into the ring and lowered after one is taken, so it never
// falls below the ring's content and never goes negative.
//
// NOTE 2: The large pools are static objects of tens of thousands of blocks, built before main.
// Filling the ring with every index and clearing a flag per block wrote each page of both
// arrays at every start. Instead the blocks that have never been used are handed out from a
// counter, in index order, before any released one: the order in which blocks come out is the
// one a ring filled with all indexes in turn would give. The ring then holds only released
// blocks, at most count of its count + 1 slots, and its slots are written before they are read.
// The flags rely on calloc, whose large blocks start zeroed without being written: pages of
// either array are touched only as blocks come into use.
//
// NOTE 3: The machine's heap holds what the machine uses, and a pool's reserve is mostly unused:
// the largest pools keep tens of thousands of blocks of which a run uses a few hundred, and on
// this host their objects are twice the size they were on the machine. So the block area, the
// ring and the flags are taken from the C library, outside the counting operator new, and each
// block counts in the machine's total while it is handed out (OSSI::countPooledAllocation), as a
// block of operator new would. The pool's own reports (low, empty) still follow its block count.
//
// NOTE 4: the machine reported every crossing of the low mark, in either direction. An on/off
// flood from the PC (the pedal pressed and released as fast as the link carries it) moved the
// small pools of the messages it makes around their marks all the time, and the console got a
// hundred thousand "low" lines in five minutes, in which the lines that mattered drowned. The low
// state is an episode instead, with room between its begin and its end: it ends only once more
// than half the blocks are free again, so a pool that hovers near its mark stays in one episode,
// and the end's report counts how often it fell to the mark. Like the begin, the end is noted
// at an allocation: a release may run where a report must not (under a channel's lock).
