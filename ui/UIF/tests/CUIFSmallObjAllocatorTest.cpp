// The small-object allocator: the heap for large objects, alignment and chunk sizes, the chunk
// reuse rules (a free chunk moves to the end, at most one is kept), the sorted allocators with
// their caches, poisoning of released blocks, and the checks on misuse.
#include "ui/UIF/CUIFSmallObjAllocator.h"
#include "ui/UIF/CUIFSmallObject.h"

#include "messaging/TCSI/assertionFailed.h"
#include "platform/Sanitizers.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/tests/UifTestSupport.h"

#include <sanitizer/asan_interface.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using UIF::CUIFSmallObjAllocator;
using ::testing::ExitedWithCode;

std::vector<std::size_t> uifBlockSizes(const CUIFSmallObjAllocator& allocator)
{
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < allocator.allocatorCount(); ++i) {
        sizes.push_back(allocator.allocatorAt(i).blockSize());
    }
    return sizes;
}

// The blocks of the given chunk, out of the blocks given.
std::vector<void*> uifBlocksOfChunk(const CUIFSmallObjAllocator::CFixedAllocator& fixed, std::size_t chunk,
                                    const std::vector<void*>& blocks)
{
    std::vector<void*> found;
    for (void* block : blocks) {
        if (fixed.chunkHolds(chunk, block)) {
            found.push_back(block);
        }
    }
    return found;
}

void uifReleaseAll(CUIFSmallObjAllocator& allocator, const std::vector<void*>& blocks, std::size_t size)
{
    for (void* block : blocks) {
        allocator.release(block, size);
    }
}

TEST(CUIFSmallObjAllocatorTest, ObjectsAboveTheLimitUseTheHeap)
{
    constexpr std::size_t kLimit = CUIFSmallObjAllocator::kMaxObjectSize;
    static_assert(kLimit == 16 * sizeof(void*));
    CUIFSmallObjAllocator allocator;
    void* large = allocator.allocate(kLimit + 1);
    void* larger = allocator.allocate(1000);
    EXPECT_EQ(allocator.allocatorCount(), 0u);
    // The blocks are the heap's: writing all of them is fine, and the heap takes them back
    // (AddressSanitizer reports a mismatched or foreign free).
    std::memset(large, 0xA5, kLimit + 1);
    std::memset(larger, 0x5A, 1000);
    allocator.release(large, kLimit + 1);
    allocator.release(larger, 1000);

    void* small = allocator.allocate(kLimit);
    EXPECT_EQ(uifBlockSizes(allocator), (std::vector<std::size_t>{kLimit}));
    allocator.release(small, kLimit);
}

TEST(CUIFSmallObjAllocatorTest, LargeDerivedObjectGoesToTheHeapAndBack)
{
    struct UifLarge : UIF::CUIFSmallObject {
        unsigned char payload[CUIFSmallObjAllocator::kMaxObjectSize] = {};
    };
    static_assert(sizeof(UifLarge) > CUIFSmallObjAllocator::kMaxObjectSize);
    const std::size_t before = CUIFSmallObjAllocator::instance().allocatorCount();
    UIF::CUIFSmallObject* object = new UifLarge;
    EXPECT_EQ(CUIFSmallObjAllocator::instance().allocatorFor(sizeof(UifLarge)), nullptr);
    EXPECT_EQ(CUIFSmallObjAllocator::instance().allocatorCount(), before);
    delete object;
}

// A screen makes an aspect per state and a picture provider per use of a picture: both come from
// the pool, not one heap block each.
TEST(CUIFSmallObjAllocatorTest, TheLooksPerUseObjectsComeFromThePool)
{
    static_assert(sizeof(UIF::CUIFVisualAspect) <= CUIFSmallObjAllocator::kMaxObjectSize);
    static_assert(sizeof(UIF::CUIFLoadableBitmapProvider) <= CUIFSmallObjAllocator::kMaxObjectSize);
    const CUIFSmallObjAllocator& pool = CUIFSmallObjAllocator::instance();
    auto* aspect = new UIF::CUIFVisualAspect(UIF::CUIFVisualAspect::kNormal);
    auto* provider = new UIF::CUIFLoadableBitmapProvider("KNOBSTITCHWIDTH");
    const auto* aspects = pool.allocatorFor(sizeof(UIF::CUIFVisualAspect));
    const auto* providers = pool.allocatorFor(sizeof(UIF::CUIFLoadableBitmapProvider));
    ASSERT_NE(aspects, nullptr);
    ASSERT_NE(providers, nullptr);
    const auto holds = [](const CUIFSmallObjAllocator::CFixedAllocator& fixed, const void* block) {
        for (std::size_t chunk = 0; chunk < fixed.chunkCount(); ++chunk) {
            if (fixed.chunkHolds(chunk, block)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(holds(*aspects, aspect));
    EXPECT_TRUE(holds(*providers, provider));
    EXPECT_EQ(provider->getName(), "KNOBSTITCHWIDTH");
    delete provider;
    delete aspect;
}

TEST(CUIFSmallObjAllocatorTest, BlocksAreAlignedAndChunksHoldAtMost2048Bytes)
{
    struct Case {
        std::size_t size;
        std::size_t blockSize;
        unsigned blocksPerChunk;
    };
    const Case cases[] = {{1, 16, 128}, {8, 16, 128}, {16, 16, 128}, {17, 32, 64},
                          {40, 48, 42}, {64, 64, 32}, {80, 80, 25},  {128, 128, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        CUIFSmallObjAllocator allocator;
        std::vector<void*> blocks;
        for (unsigned i = 0; i <= c.blocksPerChunk; ++i) {
            blocks.push_back(allocator.allocate(c.size));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % 16, 0u);
        }
        const auto* fixed = allocator.allocatorFor(c.size);
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(fixed->blockSize(), c.blockSize);
        EXPECT_EQ(fixed->blocksPerChunk(), c.blocksPerChunk);
        // The allocation after a full chunk starts a second one.
        ASSERT_EQ(fixed->chunkCount(), 2u);
        EXPECT_EQ(uifBlocksOfChunk(*fixed, 1, blocks), (std::vector<void*>{blocks.back()}));
        EXPECT_EQ(fixed->chunkFreeCount(1), c.blocksPerChunk - 1);
        // Every block is distinct and whole.
        for (void* block : blocks) {
            std::memset(block, 0xEE, c.size);
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            for (std::size_t j = i + 1; j < blocks.size(); ++j) {
                ASSERT_NE(blocks[i], blocks[j]);
            }
        }
        uifReleaseAll(allocator, blocks, c.size);
    }
}

TEST(CUIFSmallObjAllocatorTest, AFreedChunkMovesToTheEndAndOnlyOneFreeChunkIsKept)
{
    CUIFSmallObjAllocator allocator;
    std::vector<void*> blocks;
    for (int i = 0; i < 3 * 32; ++i) {
        blocks.push_back(allocator.allocate(64));
    }
    const auto& fixed = *allocator.allocatorFor(64);
    ASSERT_EQ(fixed.chunkCount(), 3u);
    const std::vector<void*> first = uifBlocksOfChunk(fixed, 0, blocks);
    const std::vector<void*> second = uifBlocksOfChunk(fixed, 1, blocks);
    const std::vector<void*> third = uifBlocksOfChunk(fixed, 2, blocks);
    ASSERT_EQ(first.size(), 32u);

    // The first chunk, entirely free while the last is in use, swaps places with the last.
    uifReleaseAll(allocator, first, 64);
    ASSERT_EQ(fixed.chunkCount(), 3u);
    EXPECT_EQ(fixed.chunkFreeCount(2), 32);
    EXPECT_EQ(uifBlocksOfChunk(fixed, 0, third), third);
    EXPECT_EQ(uifBlocksOfChunk(fixed, 2, first), first);

    // A second chunk entirely free: the free one at the end goes, one free chunk stays.
    uifReleaseAll(allocator, second, 64);
    ASSERT_EQ(fixed.chunkCount(), 2u);
    EXPECT_EQ(fixed.chunkFreeCount(0), 0);
    EXPECT_EQ(fixed.chunkFreeCount(1), 32);

    // The next allocations use the free chunk and do not start another.
    std::vector<void*> again;
    for (int i = 0; i < 32; ++i) {
        again.push_back(allocator.allocate(64));
    }
    EXPECT_EQ(fixed.chunkCount(), 2u);
    EXPECT_EQ(uifBlocksOfChunk(fixed, 1, again).size(), 32u);

    // All released: one entirely free chunk is kept.
    uifReleaseAll(allocator, again, 64);
    uifReleaseAll(allocator, third, 64);
    ASSERT_EQ(fixed.chunkCount(), 1u);
    EXPECT_EQ(fixed.chunkFreeCount(0), 32);
}

TEST(CUIFSmallObjAllocatorTest, ReleasingTheLastChunkAfterAFreeOneLeavesOne)
{
    CUIFSmallObjAllocator allocator;
    std::vector<void*> blocks;
    for (int i = 0; i < 2 * 32; ++i) {
        blocks.push_back(allocator.allocate(64));
    }
    const auto& fixed = *allocator.allocatorFor(64);
    const std::vector<void*> first = uifBlocksOfChunk(fixed, 0, blocks);
    const std::vector<void*> last = uifBlocksOfChunk(fixed, 1, blocks);
    // Release the last chunk's blocks first: it stays as the one free chunk at the end.
    uifReleaseAll(allocator, last, 64);
    EXPECT_EQ(fixed.chunkCount(), 2u);
    // Then the first chunk, which becomes free while the last is free: the last goes.
    uifReleaseAll(allocator, first, 64);
    EXPECT_EQ(fixed.chunkCount(), 1u);
    EXPECT_EQ(fixed.chunkFreeCount(0), 32);
}

TEST(CUIFSmallObjAllocatorTest, ANewSizeBetweenOthersKeepsTheOrderAndFindsTheOldSizes)
{
    CUIFSmallObjAllocator allocator;
    // Each size's blocks, allocated one size after the other, released afterwards in mixed order.
    const std::size_t sizes[] = {64, 16, 48, 32, 8};
    std::vector<std::pair<void*, std::size_t>> blocks;
    for (std::size_t size : sizes) {
        for (int i = 0; i < 40; ++i) {
            blocks.emplace_back(allocator.allocate(size), size);
        }
        // A release right after makes the release cache point into the array before it grows.
        allocator.release(blocks.back().first, size);
        blocks.pop_back();
    }
    EXPECT_EQ(uifBlockSizes(allocator), (std::vector<std::size_t>{16, 32, 48, 64}));

    for (std::size_t i = 0; i < blocks.size(); i += 2) {
        allocator.release(blocks[i].first, blocks[i].second);
    }
    for (std::size_t i = 1; i < blocks.size(); i += 2) {
        allocator.release(blocks[i].first, blocks[i].second);
    }
    for (std::size_t i = 0; i < allocator.allocatorCount(); ++i) {
        const auto& fixed = allocator.allocatorAt(i);
        SCOPED_TRACE(fixed.blockSize());
        ASSERT_EQ(fixed.chunkCount(), 1u);
        EXPECT_EQ(fixed.chunkFreeCount(0), fixed.blocksPerChunk());
    }
}

#if defined(KVD_ADDRESS_SANITIZER)
TEST(CUIFSmallObjAllocatorTest, ReleasedBlocksArePoisoned)
{
    CUIFSmallObjAllocator allocator;
    void* block = allocator.allocate(32);
    void* kept = allocator.allocate(32);
    EXPECT_EQ(__asan_region_is_poisoned(block, 32), nullptr);
    allocator.release(block, 32);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(block) + 31));
    // The blocks not yet handed out are poisoned too.
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(kept) + 32));
    EXPECT_EQ(__asan_region_is_poisoned(kept, 32), nullptr);
    void* again = allocator.allocate(32);
    EXPECT_EQ(__asan_region_is_poisoned(again, 32), nullptr);
    allocator.release(again, 32);
    allocator.release(kept, 32);
}
#endif

using CUIFSmallObjAllocatorDeathTest = uiftest::ServicesTest;

TEST_F(CUIFSmallObjAllocatorDeathTest, MisuseIsFatal)
{
    const std::string file = "CUIFSmallObjAllocator";
    // A size that no allocator serves.
    EXPECT_EXIT(
        {
            CUIFSmallObjAllocator allocator;
            void* block = allocator.allocate(16);
            allocator.allocate(48);
            allocator.release(block, 32);
        },
        ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt(file, 425));
    EXPECT_EXIT(
        {
            CUIFSmallObjAllocator allocator;
            void* block = allocator.allocate(16);
            allocator.release(block, 64);
        },
        ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt(file, 424));
    // A pointer off a block boundary.
    EXPECT_EXIT(
        {
            CUIFSmallObjAllocator allocator;
            void* block = allocator.allocate(32);
            allocator.release(static_cast<char*>(block) + 16, 32);
        },
        ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt(file, 116));
    // A pointer that no chunk holds.
    EXPECT_EXIT(
        {
            CUIFSmallObjAllocator allocator;
            void* block = allocator.allocate(32);
            static char foreign[32];
            allocator.release(foreign, 32);
            allocator.release(block, 32);
        },
        ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt(file, 324));
    // A block still in use when the allocator ends.
    EXPECT_EXIT(
        {
            CUIFSmallObjAllocator allocator;
            allocator.allocate(48);
        },
        ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt(file, 197));
    // An allocation of nothing.
    EXPECT_EXIT(CUIFSmallObjAllocator().allocate(0), ExitedWithCode(TCSI::kAssertionExitCode),
                uiftest::assertionAt(file, 137));
}

} // namespace
