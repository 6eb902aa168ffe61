#pragma once
// Three fixed pools for the nodes of lists, sets and maps, created by the start-up and destroyed
// by the tear-down. No container allocates through them yet; they exist so that node allocation
// can be moved onto pools without changing the start-up. Thread: any between create and destroy.
#include "framework/MMU/CUntypedMemPool.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace MMU {

class CContainerPoolCollection {
public:
    // The node sizes the pools serve: three, five and seven machine words (12, 20 and 28 bytes
    // on the machine, whose words had 4 bytes).
    static constexpr std::size_t kListNodeSize = 3 * sizeof(void*);
    static constexpr std::size_t kSetNodeSize = 5 * sizeof(void*);
    static constexpr std::size_t kMapNodeSize = 7 * sizeof(void*);
    static constexpr std::uint32_t kBlocksPerPool = 1000;

    using StatisticsSet = std::array<CUntypedMemPool::Statistics, 3>;

    // Creating them twice is a programming error; destroy without create does nothing.
    static void create();
    static void destroy();

    // A block from the smallest pool whose nodes hold size bytes. Larger sizes are reported as
    // an empty pool named "CContainerPoolCollection::allocate - invalid size requested" and get
    // null. Only between create and destroy.
    static void* allocate(std::size_t size);
    // Gives back a block from allocate with the same size; null is ignored.
    static void deallocate(void* block, std::size_t size);
    // The list, set and map pools' statistics, in that order.
    static void getStatistics(StatisticsSet& statistics);
};

} // namespace MMU
