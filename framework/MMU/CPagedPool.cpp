#include "framework/MMU/CPagedPool.h"

#include "framework/MMU/PoolPoisoning.h"
#include "framework/OSSI/CountingAllocator.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <bitset>
#include <new>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace MMU {

namespace {
constexpr std::size_t kSmallPageBytes = 2048;
constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kMaxBlocksPerPage = 255;
// Ends a page's chain of released blocks (no block has this index).
constexpr std::uint8_t kEndOfChain = 255;
} // namespace

// The free blocks of a page: first the released ones, a chain in which each holds in its first
// byte the index of the next (the last released first), then those from `untouched` on, which
// were never handed out since the page was made. This is the order in which a chain through all
// blocks made with the page would hand them out, without the page's making writing every block.
struct CPagedPool::Page {
    std::uint8_t freeCount = 0;
    std::uint8_t firstFree = kEndOfChain;
    std::uint8_t untouched = 0;
    unsigned char* data = nullptr;
    std::bitset<255> inUse; // catches a second release of a block
};

CPagedPool::CPagedPool(std::size_t blockSize) : m_blockSize(blockSize)
{
    TCSI_ASSERT_AT(blockSize != 0, 41);
    // A block larger than a page does not fit in one.
    TCSI_ASSERT_AT(blockSize <= kMaxBlockSize, 50);
    const std::size_t pageBytes = blockSize < 9 ? kSmallPageBytes : kPageBytes;
    std::size_t blocks = pageBytes / blockSize;
    if (blocks > kMaxBlocksPerPage) {
        blocks = kMaxBlocksPerPage;
    }
    m_blocksPerPage = static_cast<std::uint8_t>(blocks);
}

CPagedPool::~CPagedPool()
{
    for (Page& page : m_pages) {
        TCSI_ASSERT_AT(page.freeCount == m_blocksPerPage, 60);
        releasePageData(page);
    }
}

void CPagedPool::initPage(Page& page) const
{
    TCSI_ASSERT_AT(m_blockSize != 0, 277);
    TCSI_ASSERT_AT(m_blocksPerPage != 0, 278);
    const std::size_t bytes = m_blockSize * m_blocksPerPage;
    TCSI_ASSERT_AT(bytes / m_blocksPerPage == m_blockSize, 280);
    // Uncleared: a block handed out again after a release is not cleared either, so no pooled
    // object may count on zeroed memory, and clearing every fresh page would cost a build of a
    // large window a tenth of its time.
    page.data = static_cast<unsigned char*>(OSSI::allocateUncleared(bytes));
    if (page.data == nullptr) {
        throw std::bad_alloc();
    }
    page.firstFree = kEndOfChain;
    page.untouched = 0;
    page.freeCount = m_blocksPerPage;
    detail::poisonBlock(page.data, bytes);
}

void CPagedPool::releasePageData(Page& page) const
{
    detail::unpoisonBlock(page.data, m_blockSize * m_blocksPerPage);
    OSSI::releaseUncleared(page.data);
    page.data = nullptr;
}

void* CPagedPool::allocate()
{
    FwLockGuard lock(&m_guard);
    return takeBlock(allocationPage());
}

std::size_t CPagedPool::allocateBlocks(void** blocks, std::size_t count)
{
    FwLockGuard lock(&m_guard);
    std::size_t filled = 0;
    while (filled < count) {
        Page* page = nullptr;
        try {
            page = &allocationPage();
        } catch (const std::bad_alloc&) {
            if (filled == 0) {
                throw;
            }
            return filled;
        }
        if (page->firstFree == kEndOfChain) {
            // Only untouched blocks are free: they follow one another.
            const std::size_t run = std::min<std::size_t>(count - filled, page->freeCount);
            unsigned char* block = page->data + page->untouched * m_blockSize;
            for (std::size_t i = 0; i < run; ++i, block += m_blockSize) {
                detail::unpoisonBlock(block, m_blockSize);
                page->inUse.set(page->untouched + i);
                blocks[filled + i] = block;
            }
            page->untouched = static_cast<std::uint8_t>(page->untouched + run);
            page->freeCount = static_cast<std::uint8_t>(page->freeCount - run);
            filled += run;
            continue;
        }
        while (filled < count && page->freeCount != 0) {
            blocks[filled++] = takeBlock(*page);
        }
    }
    return filled;
}

CPagedPool::Page& CPagedPool::allocationPage()
{
    if (m_allocationPage == kNoPage || m_pages[m_allocationPage].freeCount == 0) {
        m_allocationPage = kNoPage;
        for (std::size_t i = m_fullBelow; i < m_pages.size(); ++i) {
            if (m_pages[i].freeCount != 0) {
                m_allocationPage = i;
                break;
            }
        }
        if (m_allocationPage == kNoPage) {
            m_pages.emplace_back();
            initPage(m_pages.back());
            m_allocationPage = m_pages.size() - 1;
            m_releasePage = 0;
        }
        m_fullBelow = m_allocationPage;
    }
    TCSI_ASSERT_AT(m_allocationPage != kNoPage, 156);
    return m_pages[m_allocationPage];
}

void* CPagedPool::takeBlock(Page& page)
{
    TCSI_ASSERT_AT(page.freeCount != 0, 157);
    std::uint8_t index = page.firstFree;
    unsigned char* block = nullptr;
    if (index != kEndOfChain) {
        block = page.data + index * m_blockSize;
        detail::unpoisonBlock(block, m_blockSize);
        page.firstFree = block[0];
    } else {
        index = page.untouched++;
        block = page.data + index * m_blockSize;
        detail::unpoisonBlock(block, m_blockSize);
    }
    --page.freeCount;
    page.inUse.set(index);
    return block;
}

void CPagedPool::deallocate(void* block)
{
    if (block == nullptr) {
        return;
    }
    FwLockGuard lock(&m_guard);
    TCSI_ASSERT_AT(!m_pages.empty(), 172);
    TCSI_ASSERT_AT(m_releasePage != kNoPage, 173);
    TCSI_ASSERT_AT(m_releasePage < m_pages.size(), 174);
    const std::size_t found = findPage(block);
    TCSI_ASSERT_AT(found != kNoPage, 177);
    m_releasePage = found;
    if (found < m_fullBelow) {
        m_fullBelow = found;
    }
    doDeallocate(m_pages[found], block);
    givePagesBack();
}

bool CPagedPool::holds(const Page& page, const void* block) const
{
    const auto where = reinterpret_cast<std::uintptr_t>(block);
    const auto begin = reinterpret_cast<std::uintptr_t>(page.data);
    return where >= begin && where < begin + m_blockSize * m_blocksPerPage;
}

// Searches outwards from the page of the last release: releases usually come close together.
std::size_t CPagedPool::findPage(const void* block) const
{
    std::size_t lower = m_releasePage;
    std::size_t upper = m_releasePage + 1 < m_pages.size() ? m_releasePage + 1 : kNoPage;
    while (lower != kNoPage || upper != kNoPage) {
        if (lower != kNoPage) {
            if (holds(m_pages[lower], block)) {
                return lower;
            }
            lower = lower == 0 ? kNoPage : lower - 1;
        }
        if (upper != kNoPage) {
            if (holds(m_pages[upper], block)) {
                return upper;
            }
            upper = upper + 1 < m_pages.size() ? upper + 1 : kNoPage;
        }
    }
    return kNoPage;
}

void CPagedPool::doDeallocate(Page& page, void* block)
{
    auto* bytes = static_cast<unsigned char*>(block);
    TCSI_ASSERT_AT(bytes >= page.data, 80);
    TCSI_ASSERT_AT(bytes < page.data + m_blockSize * m_blocksPerPage, 81);
    const std::size_t offset = static_cast<std::size_t>(bytes - page.data);
    TCSI_ASSERT_AT(offset % m_blockSize == 0, 262);
    const std::size_t index = offset / m_blockSize;
    TCSI_ASSERT_AT(index < m_blocksPerPage, 268);
    // A second release would link the block into the free list twice and hand it to two owners.
    TCSI_ASSERT(page.inUse.test(index));
    page.inUse.reset(index);

    bytes[0] = page.firstFree;
    page.firstFree = static_cast<std::uint8_t>(index);
    ++page.freeCount;
    detail::poisonBlock(block, m_blockSize);
}

// Keeps at most one completely free page, at the end of the vector (see NOTE 1).
void CPagedPool::givePagesBack()
{
    const std::size_t released = m_releasePage;
    if (m_pages[released].freeCount != m_blocksPerPage) {
        return;
    }
    const std::size_t last = m_pages.size() - 1;
    if (released != last) {
        if (m_pages[last].freeCount == m_blocksPerPage) {
            releasePageData(m_pages[last]);
            m_pages.pop_back();
            const std::size_t newLast = m_pages.size() - 1;
            std::swap(m_pages[released], m_pages[newLast]);
            m_fullBelow = 0;
            m_allocationPage = newLast;
        } else {
            std::swap(m_pages[released], m_pages[last]);
            m_fullBelow = 0;
            m_allocationPage = last;
        }
        return;
    }
    if (last > 0 && m_pages[last - 1].freeCount == m_blocksPerPage) {
        releasePageData(m_pages[last]);
        m_pages.pop_back();
        m_releasePage = 0;
        m_allocationPage = 0;
        m_fullBelow = 0;
    }
}

std::size_t CPagedPool::getPageCount()
{
    FwLockGuard lock(&m_guard);
    return m_pages.size();
}

} // namespace MMU

// NOTE 1: When a page in the middle becomes free while the last page is free already, the last
// page is given back and the newly free page is moved to the end in its place. The machine gave
// the last page back and left the free page where it was; a later page that became free was then
// swapped to the end as well, and two free pages stayed (see the pool's tests). With the free
// page always at the end, the "page before the last is free too" case can no longer arise; it
// stays as a guard.
