// The parameter id set: bits per id, set operations, ascending iteration and the id range.
#include "parameters/PARI/CParamIdKeySet.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/tests/PariTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using PARI::CParamIdKeySet;
using Ids = std::vector<std::int32_t>;

Ids idsOf(const CParamIdKeySet& set)
{
    // The 99 is there to be cleared: if toVector appended instead, every comparison made through
    // this helper would fail, even the one for an empty set.
    Ids ids{99};
    set.toVector(ids);
    return ids;
}

TEST(CParamIdKeySet, IteratesTheIdsInAscendingOrderAcrossWordAndByteBorders)
{
    CParamIdKeySet empty;
    CParamIdKeySet::Iterator iterator;
    EXPECT_FALSE(empty.findNext(iterator));
    // A search that finds nothing leaves current at -1, so a caller can tell the end from id 0.
    EXPECT_EQ(iterator.current, -1);
    EXPECT_TRUE(idsOf(empty).empty()) << "toVector clears the vector first";

    // The ids sit on both sides of the borders: 7 and 8, 15 and 16, 23 and 24 for bytes, 31 and 32
    // for words, and 0 and 639 are the ends of the range.
    const Ids cases[] = {{0, 31, 32, 639}, {7, 8, 9, 15, 16, 23, 24, 255, 256, 600}, {638}, {1}};
    for (const Ids& ids : cases) {
        CParamIdKeySet set(ids);
        EXPECT_EQ(idsOf(set), ids);
        Ids walked;
        CParamIdKeySet::Iterator it;
        while (set.findNext(it)) {
            // Only next moves past an id. If findNext advanced by itself, this second call would
            // skip ids and walked would come out short.
            EXPECT_TRUE(set.findNext(it)) << "findNext stays on the id it found";
            walked.push_back(CParamIdKeySet::next(it));
        }
        EXPECT_EQ(it.current, -1);
        EXPECT_EQ(walked, ids);
    }
}

TEST(CParamIdKeySet, InsertEraseAssignAndContains)
{
    CParamIdKeySet set({5, 5, 70});
    EXPECT_TRUE(set.contains(5));
    EXPECT_TRUE(set.contains(70));
    EXPECT_FALSE(set.contains(6));
    // 5 was given twice but is a single bit, so one erase removes it; erasing 6, which is absent,
    // changes nothing.
    set.erase(5);
    set.erase(6);
    EXPECT_EQ(idsOf(set), Ids{70});
    set.insert(639);
    set.assign({3});
    EXPECT_EQ(idsOf(set), Ids{3}) << "assign clears first";
    CParamIdKeySet copy = set;
    set.clear();
    EXPECT_EQ(idsOf(copy), Ids{3});
    EXPECT_TRUE(idsOf(set).empty());
}

TEST(CParamIdKeySet, UnionIntersectionAndDifference)
{
    const CParamIdKeySet a({1, 2, 3, 600});
    const CParamIdKeySet b({2, 5, 600});
    EXPECT_EQ(idsOf(a - b), (Ids{1, 3}));
    EXPECT_EQ(idsOf(a & b), (Ids{2, 600}));
    EXPECT_EQ(idsOf(a | b), (Ids{1, 2, 3, 5, 600}));
    CParamIdKeySet c = a;
    // c goes from {1, 3} to {1, 2, 3, 5, 600} by adding b, and the intersection with a then drops
    // only 5, which gives a again.
    c -= b;
    EXPECT_EQ(c, a - b);
    c |= b;
    EXPECT_EQ(c, a | b);
    c &= a;
    EXPECT_EQ(c, a);
    EXPECT_EQ(idsOf(a), (Ids{1, 2, 3, 600})) << "the binary operators leave their operands";
}

TEST(CParamIdKeySet, FilledFromAParameterSet)
{
    PARI::CRwParamSet parameters;
    // The ids go in unsorted, so the ascending result comes from the sets and not from the order
    // of insertion.
    for (std::uint16_t id : {std::uint16_t{157}, std::uint16_t{3}, std::uint16_t{40}}) {
        parameters.addParameter(PARI::ParameterPtr(new PARI::CParameter(id, paritest::longValue(1))));
    }
    EXPECT_EQ(idsOf(CParamIdKeySet(parameters)), (Ids{3, 40, 157}));
}

TEST(CParamIdKeySet, IdsOutsideTheRangeAreFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CParamIdKeySet set;
    // 640 is the first id past the end, as 639 is accepted above.
    EXPECT_EXIT(static_cast<void>(set.contains(640)), testing::ExitedWithCode(TCSI::kAssertionExitCode), "");
    EXPECT_EXIT(set.insert(-1), testing::ExitedWithCode(TCSI::kAssertionExitCode), "");
    EXPECT_EXIT(set.erase(1000), testing::ExitedWithCode(TCSI::kAssertionExitCode), "");
}

} // namespace
