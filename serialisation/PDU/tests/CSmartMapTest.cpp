// The smart map's nearest-key lookup, on the documented cases and against a plain search.
#include "serialisation/PDU/CSmartMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

TEST(CSmartMap, IntegerKeysAnswerTheNearestWithTiesToTheLargerKey)
{
    PDU::CSmartMap<std::int32_t, double> map;
    // Inserted out of order, so the lookups give right answers only if the map sorts itself first.
    map.insert(30, 3.0);
    map.insert(10, 1.0);
    map.insert(20, 2.0);
    struct Case {
        std::int32_t key;
        std::int32_t found;
    };
    // 15 and 25 lie exactly halfway and go to the larger key, while 14 and 24 go to the smaller.
    // -5 and 99 lie outside the table and get its end entries.
    const Case cases[] = {{14, 10}, {15, 20}, {16, 20}, {-5, 10}, {99, 30},
                          {20, 20}, {10, 10}, {30, 30}, {25, 30}, {24, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto* entry = map.findNearest(c.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->first, c.found);
        // Each value is its key divided by 10, so a sort that moved keys without their values
        // would show here.
        EXPECT_EQ(entry->second, c.found / 10.0);
    }
}

TEST(CSmartMap, FloatingKeysCompareTheirDistancesInFloatingPoint)
{
    PDU::CSmartMap<double, std::int32_t> map;
    map.insert(2.0, 2);
    map.insert(1.0, 1);
    // 1.5 has an exact binary form, so both distances are exactly 0.5 and this is a true tie.
    EXPECT_EQ(map.findNearest(1.5)->first, 2.0);
    EXPECT_EQ(map.findNearest(1.4999)->first, 1.0);
    // At this size the distances to 1.0 and 2.0 round to the same number. Comparing distances
    // alone would see a tie and answer 2.0, so a key below the first entry has to be settled by
    // its place in the order.
    EXPECT_EQ(map.findNearest(-1e300)->first, 1.0);
    EXPECT_EQ(map.findNearest(1e300)->first, 2.0);

    PDU::CSmartMap<float, float> floats;
    floats.insert(1.0f, 10.0f);
    floats.insert(2.0f, 20.0f);
    EXPECT_EQ(floats.findNearest(1.5f)->second, 20.0f);
    EXPECT_EQ(floats.findNearest(1.4999f)->second, 10.0f);
}

TEST(CSmartMap, EmptyMapAnswersNullAndASingleEntryAnswersEveryKey)
{
    PDU::CSmartMap<std::int32_t, double> map;
    EXPECT_EQ(map.findNearest(0), nullptr);
    map.insert(7, 0.7);
    // The distance from 7 to the smallest 32-bit value does not fit in 32 bits, so the extremes
    // also check that a lone entry answers without trouble from the subtraction.
    for (std::int32_t key :
         {std::numeric_limits<std::int32_t>::min(), 0, 7, 8, std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_EQ(map.findNearest(key)->first, 7) << key;
    }
}

TEST(CSmartMap, InsertingAfterALookupSortsAgain)
{
    PDU::CSmartMap<std::int32_t, double> map;
    map.insert(10, 1.0);
    map.insert(30, 3.0);
    // 19 is 9 away from 10 and 11 away from 30. Once 20 is inserted it is 1 away, so the same
    // lookup must change its answer.
    EXPECT_EQ(map.findNearest(19)->first, 10);
    EXPECT_TRUE(map.isSorted());
    // 20 lands behind 30, so searching without sorting again would run over keys that are out of
    // order.
    map.insert(20, 2.0);
    EXPECT_FALSE(map.isSorted());
    EXPECT_EQ(map.findNearest(19)->first, 20);
    map.clear();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.findNearest(19), nullptr);
}

TEST(CSmartMap, SortOrdersByKeyThenValue)
{
    PDU::CSmartMap<std::int32_t, double> map;
    map.insert(2, 0.5);
    map.insert(1, 9.0);
    // The second entry with key 2 has the smaller value, so it must move ahead of the first; a
    // sort by key alone could leave 0.5 in front.
    map.insert(2, 0.25);
    map.sort();
    std::vector<std::pair<std::int32_t, double>> entries(map.begin(), map.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::int32_t, double>>{{1, 9.0}, {2, 0.25}, {2, 0.5}}));
    const auto* found = map.findNearest(2);
    EXPECT_EQ(found->first, 2) << "one of the two equal keys";
}

// The nearest key by looking at every entry; at equal distance the larger key.
std::int32_t nearestByScan(const std::vector<std::int32_t>& keys, std::int32_t key)
{
    // keys must not be empty, because front() has no element to return then.
    std::int32_t best = keys.front();
    for (std::int32_t candidate : keys) {
        // Subtracting in 64 bits keeps the distance exact for any pair of 32-bit keys.
        std::int64_t d = std::llabs(std::int64_t{candidate} - key);
        std::int64_t bestD = std::llabs(std::int64_t{best} - key);
        if (d < bestD || (d == bestD && candidate > best)) {
            best = candidate;
        }
    }
    return best;
}

TEST(CSmartMap, AgreesWithAScanOverEveryEntryOnRandomTables)
{
    // The fixed seed repeats the same tables on each run with the same standard library, so a
    // reported round and key can be reproduced.
    std::mt19937 random(20240517);
    for (int round = 0; round < 400; ++round) {
        const int size = 2 + static_cast<int>(random() % 40);
        std::vector<std::int32_t> keys;
        PDU::CSmartMap<std::int32_t, double> map;
        // Up to 41 keys from 401 possible values may contain duplicates, which the scan and the
        // map must agree on too. The queries below run from -220 to 220, 20 beyond the key range
        // on both sides.
        std::uniform_int_distribution<std::int32_t> keyOf(-200, 200);
        for (int i = 0; i < size; ++i) {
            std::int32_t key = keyOf(random);
            keys.push_back(key);
            map.insert(key, key);
        }
        for (std::int32_t key = -220; key <= 220; ++key) {
            const auto* entry = map.findNearest(key);
            ASSERT_NE(entry, nullptr);
            ASSERT_EQ(entry->first, nearestByScan(keys, key)) << "round " << round << " key " << key;
        }
    }
}

TEST(CSmartMap, KeysFarApartDoNotOverflowTheDistance)
{
    PDU::CSmartMap<std::int32_t, double> map;
    map.insert(std::numeric_limits<std::int32_t>::min(), 1.0);
    map.insert(std::numeric_limits<std::int32_t>::max(), 2.0);
    // 0 is 2147483648 from the lower key and 2147483647 from the upper one, so the upper is nearer
    // by one; for -1 it is the other way round. The larger distance exceeds a signed 32-bit number
    // and would turn negative if it wrapped.
    EXPECT_EQ(map.findNearest(0)->second, 2.0);
    EXPECT_EQ(map.findNearest(-1)->second, 1.0);

    PDU::CSmartMap<std::int32_t, double> symmetric;
    symmetric.insert(-std::numeric_limits<std::int32_t>::max(), 1.0);
    symmetric.insert(std::numeric_limits<std::int32_t>::max(), 2.0);
    EXPECT_EQ(symmetric.findNearest(0)->second, 2.0) << "equal distance: the larger key";
    EXPECT_EQ(symmetric.findNearest(-1)->second, 1.0);
}

TEST(CSmartMap, NotANumberInTheTableSortsLastAndLookupsStayInside)
{
    PDU::CSmartMap<float, float> map;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Indexes divisible by 3 become NaN, 14 of the 40. A plain less-than gives no valid sort order
    // with NaN among the keys, so the map has to place them explicitly.
    for (int i = 0; i < 40; ++i) {
        map.insert(i % 3 == 0 ? nan : static_cast<float>(i), static_cast<float>(i));
    }
    map.sort();
    EXPECT_EQ(map.begin()->first, 1.0f);
    EXPECT_TRUE(std::isnan((map.end() - 1)->first));
    // Which entry answers is left open, above all for the NaN key; the check is that the pointer
    // lies inside the map's storage.
    for (float key : {-5.0f, 7.2f, 100.0f, nan}) {
        const auto* entry = map.findNearest(key);
        ASSERT_NE(entry, nullptr);
        EXPECT_GE(entry, &*map.begin());
        // The upper bound is formed from the first entry plus the size, because the end iterator
        // must not be dereferenced.
        EXPECT_LT(entry, &*map.begin() + map.size());
    }
}

} // namespace
