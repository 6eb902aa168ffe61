#pragma once
// A pool of equal blocks that grows and shrinks in pages of at most 255 blocks, for classes that
// need many small objects without a fixed limit. Thread: any; allocate and deallocate are
// serialised by the pool's guard. Usually a static member of the class whose objects it holds.
#include "framework/statecharts/FwGuardedObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MMU {

class CPagedPool {
public:
    // The largest block a page can hold.
    static constexpr std::size_t kMaxBlockSize = 4096;

    // Pages of 2048 bytes for blocks below 9 bytes, else 4096, at most 255 blocks each. A block
    // size of 0 or above kMaxBlockSize stops the program.
    explicit CPagedPool(std::size_t blockSize);
    // Stops the program when a block is still in use.
    ~CPagedPool();

    CPagedPool(const CPagedPool&) = delete;
    CPagedPool& operator=(const CPagedPool&) = delete;

    // A block of the block size; a new page when all pages are full.
    void* allocate();
    // Fills blocks with count blocks under one hold of the guard, the same blocks as count calls
    // of allocate would hand out, for a caller that makes many objects in a row. Answers how many
    // it filled: fewer when a new page could not be had after the first block (none: bad_alloc as
    // from allocate).
    std::size_t allocateBlocks(void** blocks, std::size_t count);
    // Null is ignored. A block that no page holds, or that is not in use, stops the program.
    void deallocate(void* block);

    std::size_t getBlockSize() const { return m_blockSize; }
    std::uint8_t getBlocksPerPage() const { return m_blocksPerPage; }
    std::size_t getPageCount();

private:
    struct Page;
    static constexpr std::size_t kNoPage = SIZE_MAX;

    // With the guard held: a page with a free block, made when there is none (bad_alloc when its
    // memory cannot be had), and the next free block of a page.
    Page& allocationPage();
    void* takeBlock(Page& page);
    void initPage(Page& page) const;
    void releasePageData(Page& page) const;
    bool holds(const Page& page, const void* block) const;
    std::size_t findPage(const void* block) const;
    void doDeallocate(Page& page, void* block);
    void givePagesBack();

    FwGuardedObject m_guard;
    std::size_t m_allocationPage = kNoPage;
    std::size_t m_blockSize;
    std::vector<Page> m_pages;
    std::size_t m_releasePage = kNoPage;
    // Every page below this index is full: the search for a page with a free block starts here.
    std::size_t m_fullBelow = 0;
    std::uint8_t m_blocksPerPage = 0;
};

} // namespace MMU
