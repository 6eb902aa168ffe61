/*
 * Hands out node blocks from fixed pools, one per size class. create fills g_pools and destroy
 * empties it; in between, allocate and deallocate both find the pool through poolFor, so a block
 * returns to its own pool only when both get the same size. No lock guards g_pools here.
 */
#include "framework/MMU/CContainerPoolCollection.h"

#include "framework/MMU/PoolReports.h"
#include "messaging/TCSI/assertionFailed.h"

#include <memory>

namespace MMU {

namespace {

struct PoolClass {
    const char* name;
    std::size_t nodeSize;
};
// Must stay sorted by rising size, because poolFor takes the first fit; getStatistics reports in
// this order too.
constexpr PoolClass kPoolClasses[] = {
    {"listNodePool", CContainerPoolCollection::kListNodeSize},
    {"setNodePool", CContainerPoolCollection::kSetNodeSize},
    {"mapNodePool", CContainerPoolCollection::kMapNodeSize},
};
constexpr std::size_t kPoolCount = std::size(kPoolClasses);

// Set by the start-up before other threads run, cleared by the tear-down after they ended.
std::array<std::unique_ptr<CUntypedMemPool>, kPoolCount> g_pools;

// The pool that serves the size, or kPoolCount for none.
std::size_t poolFor(std::size_t size)
{
    for (std::size_t i = 0; i < kPoolCount; ++i) {
        // With 8-byte pointers the limits are 24, 40 and 56: size 30 goes to the set pool, 57 to
        // none.
        if (size <= kPoolClasses[i].nodeSize) {
            return i;
        }
    }
    return kPoolCount;
}

} // namespace

void CContainerPoolCollection::create()
{
    TCSI_ASSERT(g_pools[0] == nullptr);
    for (std::size_t i = 0; i < kPoolCount; ++i) {
        g_pools[i] = std::make_unique<CUntypedMemPool>(kBlocksPerPool, kPoolClasses[i].nodeSize, kPoolClasses[i].name);
    }
}

void CContainerPoolCollection::destroy()
{
    for (auto& pool : g_pools) {
        pool.reset();
    }
}

void* CContainerPoolCollection::allocate(std::size_t size)
{
    TCSI_ASSERT(g_pools[0] != nullptr);
    const std::size_t index = poolFor(size);
    if (index == kPoolCount) {
        reportPoolEmpty("CContainerPoolCollection::allocate - invalid size requested");
        return nullptr;
    }
    return g_pools[index]->allocate();
}

void CContainerPoolCollection::deallocate(void* block, std::size_t size)
{
    if (block == nullptr) {
        return;
    }
    const std::size_t index = poolFor(size);
    // allocate never gave out a block of that size.
    TCSI_ASSERT(index != kPoolCount && g_pools[index] != nullptr);
    g_pools[index]->deallocate(block);
}

void CContainerPoolCollection::getStatistics(StatisticsSet& statistics)
{
    for (std::size_t i = 0; i < kPoolCount; ++i) {
        // Cleared first, so a pool that does not exist leaves no old figures behind.
        statistics[i] = {};
        if (g_pools[i] != nullptr) {
            g_pools[i]->getStatistics(statistics[i]);
        }
    }
}

} // namespace MMU
