#include "machine/UEPExp/CStitchCoord.h"

#include "framework/MMU/PoolPoisoning.h"
#include "framework/OSSI/CountingAllocator.h"
#include "framework/statecharts/FwGuardedObject.h"
#include "platform/AddressRange.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "machine/UEPExp/UepExpTrace.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/EXMI/CKVD_LowMemory.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace UEPExp {

namespace detail {
std::uintptr_t g_storeBase = 0;
} // namespace detail

namespace {

constexpr std::size_t kBlockBytes = sizeof(CStitchCoord);
// A page of the store: 1024 coordinates in three host pages of 4096 bytes.
constexpr std::size_t kPerPage = 1024;
constexpr std::size_t kPageBytes = kPerPage * kBlockBytes;
constexpr std::size_t kPages = (std::size_t{1} << detail::kStoreHandleBits) / kPerPage;
constexpr std::size_t kRangeBytes = kPages * kPageBytes;
// Free pages whose host memory is kept for the next pages taken: a design read again and again
// neither asks the host for its pages nor has them cleared each time.
constexpr std::size_t kKeptPages = 128;
constexpr std::size_t kWordsPerPage = kPerPage / 64;

// The coordinates' own store: one address range, reserved when the store is made, whose pages of
// 1024 coordinates the host backs as they are first taken, so that a coordinate's handle and
// address follow from each other by a multiplication (see CStitchLink). Handle 0 is no coordinate:
// the first page's first place is never handed out. A page marks its blocks in use in a bit each,
// and hands out the lowest free one: a release writes nothing into the block, so that releasing a
// design is one pass that only reads it. A page counts in the machine's heap as a block of its size while it is taken; one that becomes free
// is given back, and its memory is kept for the next pages taken, as the C library keeps a released
// block's, up to kKeptPages, beyond which it goes back to the host. Thread: any, under the store's
// guard.
class CStitchStore {
public:
    CStitchStore();
    // Stops the program when a coordinate is still in use.
    ~CStitchStore();
    CStitchStore(const CStitchStore&) = delete;
    CStitchStore& operator=(const CStitchStore&) = delete;

    void* allocate()
    {
        FwLockGuard lock(&m_guard);
        return takeBlock(allocationPage());
    }
    // As count calls of allocate, fewer when a new page could not be had after the first block.
    std::size_t allocateBlocks(void** blocks, std::size_t count);
    void deallocate(void* block)
    {
        if (block != nullptr) {
            FwLockGuard lock(&m_guard);
            release(block);
        }
    }
    // Releases the coordinate and those that follow it under one hold of the guard.
    void deallocateChain(CStitchCoord* first);

private:
    struct Page {
        std::uint16_t freeCount = 0;
        // No word below this one has a free block.
        std::uint16_t searchFrom = 0;
        // In m_withRoom: not the current page, and with a free block.
        bool listed = false;
        bool taken = false;
        // What the page added to the counted heap.
        std::uint32_t counted = 0;
        std::uint64_t inUse[kWordsPerPage] = {};
    };

    unsigned char* blockAt(std::size_t number, std::size_t place) const
    {
        return m_start + number * kPageBytes + place * kBlockBytes;
    }
    std::size_t capacity(std::size_t number) const { return number == 0 ? kPerPage - 1 : kPerPage; }
    // With the guard held: the number of a page with a free block, taken when there is none
    // (bad_alloc when the host refuses its memory or the range is full).
    std::size_t allocationPage();
    std::size_t takePage();
    void releasePage(std::size_t number);
    void* takeBlock(std::size_t number);
    // Up to count free blocks of the page, the lowest first; answers how many.
    std::size_t takeBlocks(std::size_t number, void** blocks, std::size_t count);
    void unlist(std::size_t number);
    void release(void* block);
    // The taken page of a block of the store; one that is not stops the program.
    std::size_t pageOf(const void* block) const;
    // Releases chain's coordinate, and with whole those after it while they lie in the same page;
    // chain becomes the first one not released (null: none left). Answers how many.
    std::size_t releaseRun(std::size_t number, CStitchCoord*& chain, bool whole);
    // Gives the page back, or lists it as having room, after a release.
    void afterRelease(std::size_t number);

    FwGuardedObject m_guard;
    unsigned char* m_start = nullptr;
    // By number; grows up to the highest page taken so far.
    std::vector<Page> m_pages;
    // Free pages whose memory the host took back, and those whose memory is kept.
    std::vector<std::size_t> m_freeNumbers;
    std::vector<std::size_t> m_kept;
    std::vector<std::size_t> m_withRoom;
    static constexpr std::size_t kNone = SIZE_MAX;
    std::size_t m_current = kNone;
};

CStitchStore::CStitchStore() : m_start(static_cast<unsigned char*>(platform::reserveAddressRange(kRangeBytes)))
{
    // Without its range the store hands out nothing: every allocation fails as when memory is out.
    if (m_start != nullptr) {
        detail::g_storeBase = reinterpret_cast<std::uintptr_t>(m_start);
    }
}

CStitchStore::~CStitchStore()
{
    for (std::size_t number = 0; number < m_pages.size(); ++number) {
        if (m_pages[number].taken) {
            TCSI_ASSERT_AT(m_pages[number].freeCount == capacity(number), 60);
            OSSI::countOwnPageRelease(m_pages[number].counted);
        }
    }
    platform::releaseAddressRange(m_start, kRangeBytes);
}

std::size_t CStitchStore::takePage()
{
    std::size_t number = m_pages.size();
    if (!m_kept.empty()) {
        number = m_kept.back();
        m_kept.pop_back();
    } else {
        if (!m_freeNumbers.empty()) {
            number = m_freeNumbers.back();
        } else if (number >= kPages || m_start == nullptr) {
            throw std::bad_alloc();
        }
        if (!platform::commitPages(blockAt(number, 0), kPageBytes)) {
            throw std::bad_alloc();
        }
        if (number == m_pages.size()) {
            m_pages.emplace_back();
        } else {
            m_freeNumbers.pop_back();
        }
    }
    Page& page = m_pages[number];
    page = Page{};
    page.taken = true;
    page.counted = OSSI::countOwnPage(kPageBytes);
    page.freeCount = static_cast<std::uint16_t>(capacity(number));
    if (capacity(number) < kPerPage) {
        page.inUse[0] = 1; // place 0, handle 0
    }
    MMU::detail::poisonBlock(blockAt(number, 0), kPageBytes);
    return number;
}

void CStitchStore::releasePage(std::size_t number)
{
    Page& page = m_pages[number];
    OSSI::countOwnPageRelease(page.counted);
    page.taken = false;
    if (m_kept.size() < kKeptPages) {
        m_kept.push_back(number);
        return;
    }
    unsigned char* data = blockAt(number, 0);
    MMU::detail::unpoisonBlock(data, kPageBytes);
    platform::decommitPages(data, kPageBytes);
    m_freeNumbers.push_back(number);
}

std::size_t CStitchStore::allocationPage()
{
    if (m_current != kNone && m_pages[m_current].freeCount != 0) {
        return m_current;
    }
    if (!m_withRoom.empty()) {
        m_current = m_withRoom.back();
        m_withRoom.pop_back();
        m_pages[m_current].listed = false;
    } else {
        m_current = takePage();
    }
    return m_current;
}

void* CStitchStore::takeBlock(std::size_t number)
{
    void* block = nullptr;
    takeBlocks(number, &block, 1);
    return block;
}

std::size_t CStitchStore::takeBlocks(std::size_t number, void** blocks, std::size_t count)
{
    Page& page = m_pages[number];
    TCSI_ASSERT_AT(page.freeCount != 0, 157);
    std::size_t taken = 0;
    std::size_t word = page.searchFrom;
    for (; word < kWordsPerPage && taken < count; ++word) {
        std::uint64_t free = ~page.inUse[word];
        if (free == ~std::uint64_t{0} && count - taken >= 64) {
            // A word of free blocks, side by side.
            page.inUse[word] = ~std::uint64_t{0};
            unsigned char* block = blockAt(number, word * 64);
            MMU::detail::unpoisonBlock(block, 64 * kBlockBytes);
            for (int i = 0; i < 64; ++i, block += kBlockBytes) {
                blocks[taken++] = block;
            }
            continue;
        }
        while (free != 0 && taken < count) {
            const int bit = std::countr_zero(free);
            free &= free - 1;
            page.inUse[word] |= std::uint64_t{1} << bit;
            unsigned char* block = blockAt(number, word * 64 + static_cast<std::size_t>(bit));
            MMU::detail::unpoisonBlock(block, kBlockBytes);
            blocks[taken++] = block;
        }
        if (free != 0) {
            break;
        }
    }
    page.searchFrom = static_cast<std::uint16_t>(word);
    page.freeCount = static_cast<std::uint16_t>(page.freeCount - taken);
    return taken;
}

std::size_t CStitchStore::allocateBlocks(void** blocks, std::size_t count)
{
    FwLockGuard lock(&m_guard);
    std::size_t filled = 0;
    while (filled < count) {
        std::size_t number = 0;
        try {
            number = allocationPage();
        } catch (const std::bad_alloc&) {
            if (filled == 0) {
                throw;
            }
            return filled;
        }
        filled += takeBlocks(number, blocks + filled, count - filled);
    }
    return filled;
}

void CStitchStore::unlist(std::size_t number)
{
    for (std::size_t i = m_withRoom.size(); i-- > 0;) {
        if (m_withRoom[i] == number) {
            m_withRoom.erase(m_withRoom.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    m_pages[number].listed = false;
}

std::size_t CStitchStore::pageOf(const void* block) const
{
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    const auto start = reinterpret_cast<std::uintptr_t>(m_start);
    // A block the store never handed out.
    TCSI_ASSERT_AT(address >= start + kBlockBytes && address < start + kRangeBytes, 177);
    const std::size_t number = (address - start) / kPageBytes;
    TCSI_ASSERT_AT(number < m_pages.size() && m_pages[number].taken, 178);
    return number;
}

std::size_t CStitchStore::releaseRun(std::size_t number, CStitchCoord*& chain, bool whole)
{
    Page& page = m_pages[number];
    const std::uintptr_t pageStart = reinterpret_cast<std::uintptr_t>(blockAt(number, 0));
    std::size_t released = 0;
    std::size_t lowestWord = page.searchFrom;
    CStitchCoord* c = chain;
    do {
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(c) - pageStart;
        if (offset >= kPageBytes) {
            break;
        }
        TCSI_ASSERT_AT(offset % kBlockBytes == 0, 262);
        const std::size_t place = offset / kBlockBytes;
        CStitchCoord* following = whole ? static_cast<CStitchCoord*>(c->next) : nullptr;
        // A second release would hand the block to two owners.
        const std::size_t word = place / 64;
        const std::uint64_t bit = std::uint64_t{1} << (place % 64);
        TCSI_ASSERT((page.inUse[word] & bit) != 0);
        page.inUse[word] &= ~bit;
        lowestWord = std::min(lowestWord, word);
        MMU::detail::poisonBlock(c, kBlockBytes);
        ++released;
        c = following;
    } while (c != nullptr);
    chain = c;
    page.searchFrom = static_cast<std::uint16_t>(lowestWord);
    page.freeCount = static_cast<std::uint16_t>(page.freeCount + released);
    return released;
}

void CStitchStore::afterRelease(std::size_t number)
{
    Page& page = m_pages[number];
    if (number == m_current) {
        return;
    }
    if (page.freeCount == capacity(number)) {
        if (page.listed) {
            unlist(number);
        }
        releasePage(number);
    } else if (!page.listed) {
        m_withRoom.push_back(number);
        page.listed = true;
    }
}

void CStitchStore::deallocateChain(CStitchCoord* first)
{
    FwLockGuard lock(&m_guard);
    // The chain in runs of coordinates of one page: those made in a row lie in a row.
    while (first != nullptr) {
        const std::size_t number = pageOf(first);
        releaseRun(number, first, true);
        afterRelease(number);
    }
}

void CStitchStore::release(void* block)
{
    auto* c = static_cast<CStitchCoord*>(block);
    const std::size_t number = pageOf(c);
    releaseRun(number, c, false);
    afterRelease(number);
}

CStitchStore& coordinateStore()
{
    static CStitchStore store;
    return store;
}
// Made during the static initialisation at the latest, so that it outlives every static design.
CStitchStore& g_coordinateStoreAtStart = coordinateStore();

CStitchCoord::LowMemoryQuery g_lowMemoryQuery = nullptr;

// Without an exception manager memory counts as sufficient.
bool exceptionManagerReportsLowMemory()
{
    if (g_lowMemoryQuery != nullptr) {
        return g_lowMemoryQuery();
    }
    const EXMI::IExmMGR* exceptions = SYMI::CManagerSingleton<EXMI::IExmMGR>::peekInstance();
    return exceptions != nullptr && exceptions->isLowMemory();
}

std::atomic<std::uint32_t> g_designHeapCeiling{0};
CStitchCoord::DesignMemoryReport g_designMemoryReport = nullptr;
// The heap stood above the ceiling at the last look: the refusal is traced once as it begins.
std::atomic<bool> g_aboveCeiling{false};

} // namespace

bool CStitchCoord::isHeapAboveDesignCeiling()
{
    const std::uint32_t heap = OSSI::getAllocatedBytes();
    const std::uint32_t ceiling = getDesignHeapCeiling();
    const bool above = heap > ceiling;
    if (above != g_aboveCeiling.exchange(above, std::memory_order_relaxed) && above) {
        g_trace.line(TCSI::kTraceError, "design memory used up: the machine's heap holds " + std::to_string(heap) +
                                            " bytes, more than designs may fill (" + std::to_string(ceiling) +
                                            "); nothing more of a design is built");
        reportDesignMemoryToUser();
    }
    return above;
}

void CStitchCoord::setDesignMemoryReport(DesignMemoryReport report)
{
    g_designMemoryReport = report;
}

void CStitchCoord::reportDesignMemoryToUser()
{
    if (g_designMemoryReport != nullptr) {
        g_designMemoryReport();
        return;
    }
    if (EXMI::IExmMGR* exceptions = SYMI::CManagerSingleton<EXMI::IExmMGR>::peekInstance()) {
        exceptions->onException(new EXMI::CKVD_LowMemory);
    }
}

void CStitchCoord::setDesignHeapCeiling(std::uint32_t bytes)
{
    g_designHeapCeiling.store(bytes, std::memory_order_relaxed);
    g_aboveCeiling.store(false, std::memory_order_relaxed);
}

std::uint32_t CStitchCoord::getDesignHeapCeiling()
{
    const std::uint32_t ceiling = g_designHeapCeiling.load(std::memory_order_relaxed);
    return ceiling != 0 ? ceiling : kDesignHeapCeiling;
}

bool CStitchCoord::admitCreation()
{
    ++CStitchCoord::s_creations;
    if (!CStitchCoord::s_outOfMemory && CStitchCoord::s_creations > kCreationsPerMemoryCheck) {
        if (exceptionManagerReportsLowMemory()) {
            CStitchCoord::s_outOfMemory = true;
            g_trace.line(TCSI::kTraceError, "Allocate UEPExp::CStitchCoord failed! Not enough Memory!");
        } else if (isHeapAboveDesignCeiling()) {
            // Refused; the count stays due, so that the next creation looks at the heap again.
            CStitchCoord::s_creations = kCreationsPerMemoryCheck;
            return false;
        }
        CStitchCoord::s_creations = 0;
    }
    return !CStitchCoord::s_outOfMemory;
}

CStitchCoord* CStitchCoord::create()
{
    return admitCreation() ? new CStitchCoord : nullptr;
}

CStitchCoord* CStitchCoord::copy() const
{
    CStitchCoord* result = create();
    if (result != nullptr) {
        result->x = x;
        result->y = y;
        result->setFunction(getFunction());
        result->setActive(isActive());
    }
    return result;
}

bool CStitchCoord::isTrim() const
{
    const std::uint8_t function = getFunction();
    return function == UEPI::eFunction_Trim || function == UEPI::eFunction_AutomaticTrim;
}

void* CStitchCoord::operator new(std::size_t size)
{
    TCSI_ASSERT_AT(size == sizeof(CStitchCoord), 33);
    return coordinateStore().allocate();
}

void CStitchCoord::operator delete(void* block)
{
    coordinateStore().deallocate(block);
}

void CStitchCoord::deleteChain(CStitchCoord* first)
{
    coordinateStore().deallocateChain(first);
}

std::uint32_t CStitchCoord::s_creations = 0;
bool CStitchCoord::s_outOfMemory = false;

CStitchCoordMaker::~CStitchCoordMaker()
{
    while (m_next < m_count) {
        coordinateStore().deallocate(m_blocks[m_next++]);
    }
}

CStitchCoord* CStitchCoordMaker::createAfterCheck(float x, float y, std::uint8_t function)
{
    if (!CStitchCoord::admitCreation()) {
        return nullptr;
    }
    if (m_next == m_count) {
        m_count = coordinateStore().allocateBlocks(m_blocks, kRun);
        m_next = 0;
    }
    return ::new (m_blocks[m_next++]) CStitchCoord(x, y, function);
}

std::uint32_t CStitchCoord::getCreationCount()
{
    return CStitchCoord::s_creations;
}

bool CStitchCoord::isOutOfMemory()
{
    return CStitchCoord::s_outOfMemory;
}

void CStitchCoord::setLowMemoryQuery(LowMemoryQuery query)
{
    g_lowMemoryQuery = query;
}

void CStitchCoord::resetMemoryState()
{
    CStitchCoord::s_creations = 0;
    CStitchCoord::s_outOfMemory = false;
}

} // namespace UEPExp
