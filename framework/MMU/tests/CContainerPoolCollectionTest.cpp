/*
 * Checks how a requested size selects one of three node pools, by reading the pools' used counts
 * after a block is taken and again after it is returned. The fixture creates the static pool
 * collection for each test and installs a report log, so that a size too large for the pools can
 * be observed both as a null result and as a report.
 */
#include "framework/MMU/CContainerPoolCollection.h"

#include "framework/MMU/tests/MmuTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using mmutest::Report;
using mmutest::ReportLog;
using Pools = MMU::CContainerPoolCollection;

namespace {

class CContainerPoolCollectionTest : public mmutest::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        ReportLog::install();
        Pools::create();
    }
    void TearDown() override
    {
        Pools::destroy();
        ServicesTest::TearDown();
    }

    // Used blocks are count minus free, listed in the order list, set, map. Comparing the whole
    // vector also catches a block taken from the wrong pool.
    static std::vector<std::uint32_t> usedCounts()
    {
        Pools::StatisticsSet statistics;
        Pools::getStatistics(statistics);
        std::vector<std::uint32_t> used;
        for (const auto& pool : statistics) {
            EXPECT_EQ(pool.count, Pools::kBlocksPerPool);
            used.push_back(pool.count - pool.freeCount);
        }
        return used;
    }
};

TEST_F(CContainerPoolCollectionTest, EachSizeComesFromTheSmallestPoolThatHoldsIt)
{
    struct Case {
        std::size_t size;
        std::vector<std::uint32_t> used; // list, set, map
    };
    // The list and set limits are tried exactly and one byte above, where the request must move on
    // to the next larger pool.
    const Case cases[] = {
        {1, {1, 0, 0}},
        {Pools::kListNodeSize, {1, 0, 0}},
        {Pools::kListNodeSize + 1, {0, 1, 0}},
        {Pools::kSetNodeSize, {0, 1, 0}},
        {Pools::kSetNodeSize + 1, {0, 0, 1}},
        {Pools::kMapNodeSize, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        void* block = Pools::allocate(c.size);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0xA5, c.size); // the whole node fits
        EXPECT_EQ(usedCounts(), c.used);
        Pools::deallocate(block, c.size);
        // Back to zero, so the next case starts from unused pools.
        EXPECT_EQ(usedCounts(), (std::vector<std::uint32_t>{0, 0, 0}));
    }
    EXPECT_TRUE(ReportLog::empty().empty());
}

TEST_F(CContainerPoolCollectionTest, LargerSizesAreReportedAndGetNoBlock)
{
    EXPECT_EQ(Pools::allocate(Pools::kMapNodeSize + 1), nullptr);
    EXPECT_EQ(ReportLog::empty(),
              (std::vector<Report>{{"CContainerPoolCollection::allocate - invalid size requested", 0}}));
    Pools::deallocate(nullptr, Pools::kMapNodeSize + 1); // what such an allocation gave back: ignored
    EXPECT_EQ(usedCounts(), (std::vector<std::uint32_t>{0, 0, 0}));
}

} // namespace
