// The adjustment table: quantising an input into a list position with a resolution, searching by
// input value without one, the "Resolution" 0 convention of the files, and tables from files that
// do not fit their own range.
#include "serialisation/PDU/CAdjustmentTable.h"

#include "framework/testsupport/TraceCapture.h"
#include "serialisation/PDU/tests/PduTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using pdutest::adjustmentEntry;
using pdutest::adjustmentTable;
using pdutest::readObject;
using pdutest::Tokens;
using pdutest::writeObject;

// Preset for output arguments. No expected answer in these tests equals it, so a call that fails
// can be shown to have left its output alone.
constexpr std::int32_t kUntouched = -12345;
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

// gtest runs SetUp before each test, so no test depends on another one having registered the
// classes first.
class AdjustmentTable : public ::testing::Test {
protected:
    void SetUp() override { pdutest::registerTableClasses(); }
};

// Min 0, Max 100, Resolution 10 and the 11 entries the range needs. The entries' own "Index"
// runs backwards, so that an answer by list position and one by "Index" differ.
Tokens quantisedTable()
{
    std::vector<Tokens> entries;
    for (std::int32_t i = 0; i <= 10; ++i) {
        // For i = 3 this is Index 7, InValue 30, OutValue 1003: OutValue minus 1000 is the list
        // position, which lets the test read off which entry answered.
        entries.push_back(adjustmentEntry(10 - i, 10 * i, 1000 + i));
    }
    return adjustmentTable(10, 0, 100, entries);
}

TEST_F(AdjustmentTable, QuantisesTheValueIntoAListPosition)
{
    PDU::CAdjustmentTable table;
    ASSERT_TRUE(readObject(table, quantisedTable()));
    struct Case {
        std::int32_t value;
        std::int32_t index;
    };
    // The index is (value - Min) / Resolution with the remainder dropped, so 19 gives 1 and 99
    // gives 9. Values outside the range are held to its ends: -5 gives 0 and 150 gives 10, as do
    // the 32-bit extremes.
    const Case cases[] = {{-5, 0}, {0, 0},    {5, 0},    {9, 0},       {10, 1},    {19, 1},
                          {99, 9}, {100, 10}, {150, 10}, {kMax32, 10}, {kMin32, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::int32_t index = kUntouched;
        EXPECT_TRUE(table.computeIndex(c.value, index));
        EXPECT_EQ(index, c.index);
        std::int32_t out = kUntouched;
        EXPECT_TRUE(table.lookup(c.value, out));
        // For value 19 the entry at position 1 answers 1001; the entry whose own Index is 1 stands
        // at position 9 and would answer 1009.
        EXPECT_EQ(out, 1000 + c.index) << "the entry at that list position answers, not the one of that Index";
    }
}

TEST_F(AdjustmentTable, WithoutResolutionOnlyValuesAtOrBelowMinHaveAnIndex)
{
    PDU::CAdjustmentTable table;
    ASSERT_TRUE(readObject(table, adjustmentTable(0, 0, 100, {adjustmentEntry(0, 10, 1)})));
    std::int32_t index = kUntouched;
    EXPECT_TRUE(table.computeIndex(-1, index));
    EXPECT_EQ(index, 0);
    // Covers the inside of the range, Max itself and a value above it. Without a resolution there
    // is no step to divide by, so even 150 is not held to a last index, and a refused call must
    // not write to index.
    for (std::int32_t value : {1, 50, 100, 150}) {
        index = kUntouched;
        EXPECT_FALSE(table.computeIndex(value, index)) << value;
        EXPECT_EQ(index, kUntouched) << value;
    }
}

TEST_F(AdjustmentTable, WithoutResolutionAnswersTheFirstEntryAboveTheValue)
{
    PDU::CAdjustmentTable table;
    ASSERT_TRUE(readObject(
        table,
        adjustmentTable(0, 0, 100, {adjustmentEntry(0, 10, 1), adjustmentEntry(0, 20, 2), adjustmentEntry(0, 30, 3)})));
    struct Case {
        std::int32_t value;
        std::int32_t out;
    };
    // The search is for an InValue strictly above the value, so 10 skips the entry at 10 and
    // answers 2. 30, 40 and the 32-bit maximum have no entry above them and fall back to the last
    // one. -1 and 0 lie at or below Min and answer the first.
    const Case cases[] = {{5, 1}, {10, 2}, {25, 3}, {40, 3}, {-1, 1}, {0, 1}, {9, 1}, {29, 3}, {30, 3}, {kMax32, 3}};
    for (const Case& c : cases) {
        std::int32_t out = kUntouched;
        EXPECT_TRUE(table.lookup(c.value, out)) << c.value;
        EXPECT_EQ(out, c.out) << c.value;
    }
}

TEST_F(AdjustmentTable, ResolutionZeroInAFileMeansNone)
{
    struct Case {
        std::int32_t inFile;
        bool isNull;
        std::int32_t written;
        std::size_t traces;
    };
    // A negative resolution would quantise into negative list positions: dropped with a trace.
    const Case cases[] = {{0, true, 0, 0}, {5, false, 5, 0}, {1, false, 1, 0}, {-5, true, 0, 1}};
    // 0 and -5 both end as a null resolution and are written back as 0; the trace count is what
    // tells the accepted convention from the dropped value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inFile);
        std::vector<Tokens> entries;
        // 21 entries are what Resolution 1 needs for 0 to 20, and more than Resolution 5 needs, so
        // no case adds a trace about a table too short for its range.
        for (std::int32_t i = 0; i <= 20; ++i) {
            entries.push_back(adjustmentEntry(i, 5 * i, i));
        }
        PDU::CAdjustmentTable table;
        // The capture has to start before the read, because the negative resolution is reported
        // while the table is being read.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        ASSERT_TRUE(readObject(table, adjustmentTable(c.inFile, 0, 20, entries)));
        EXPECT_EQ(trace.lines().size(), c.traces);
        ASSERT_EQ(table.getResolution().isNull(), c.isNull);
        if (!c.isNull) {
            EXPECT_EQ(table.getResolution().getValue(), c.inFile);
        }
        EXPECT_EQ(table.getMin(), 0);
        EXPECT_EQ(table.getMax(), 20);
        EXPECT_EQ(table.getEntryCount(), 21);
        EXPECT_EQ(writeObject(table), adjustmentTable(c.written, 0, 20, entries))
            << "written in the order read: Resolution, Min, Max, Table; Index, InValue, OutValue";
        std::int32_t out = kUntouched;
        EXPECT_TRUE(table.lookup(-5, out));
        EXPECT_EQ(out, 0) << "at or below Min the first entry answers, with or without resolution";
    }
}

TEST_F(AdjustmentTable, TablesThatDoNotFitTheirRangeAnswerSensiblyAndSaySo)
{
    struct Case {
        const char* what;
        Tokens input;
        std::int32_t value;
        bool answered;
        std::int32_t out;
        std::string trace;
    };
    const std::string prefix = "PDU/Error/Default> CAdjustmentTable 1: ";
    // At Resolution 10 the range 0 to 100 needs 100 / 10 + 1 = 11 entries, so value 100 has index
    // 10 and falls back to the last of the two. With Resolution -10 the value 15 is searched by
    // InValue: 20 is the first above it, which answers 8.
    const Case cases[] = {
        {"empty, value at Min", adjustmentTable(10, 0, 100, {}), 0, false, kUntouched,
         prefix + "the table holds no entries; lookups answer nothing"},
        {"empty, value above Min", adjustmentTable(0, 0, 100, {}), 50, false, kUntouched,
         prefix + "the table holds no entries; lookups answer nothing"},
        {"too short for its range", adjustmentTable(10, 0, 100, {adjustmentEntry(0, 0, 7), adjustmentEntry(1, 10, 8)}),
         100, true, 8,
         prefix + "the range needs 11 entries but the table holds 2; higher indexes answer the last entry"},
        {"negative resolution", adjustmentTable(-10, 0, 100, {adjustmentEntry(0, 10, 7), adjustmentEntry(1, 20, 8)}),
         15, true, 8, prefix + "Resolution -10 is negative; the table is searched by InValue"},
        {"Max below Min", adjustmentTable(10, 50, 0, {adjustmentEntry(0, 60, 7), adjustmentEntry(1, 70, 8)}), 65, true,
         8, prefix + "Max 0 lies below Min 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PDU::CAdjustmentTable table;
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        ASSERT_TRUE(readObject(table, c.input));
        std::int32_t out = kUntouched;
        EXPECT_EQ(table.lookup(c.value, out), c.answered);
        EXPECT_EQ(out, c.out);
        // The capture spans the read and the lookup, so exactly one line also shows that the
        // lookup itself traces nothing, even when it has no answer.
        EXPECT_EQ(trace.lines(), std::vector<std::string>{c.trace});
    }
}

TEST_F(AdjustmentTable, FullRangeOfValuesQuantisesWithoutOverflow)
{
    struct Case {
        std::int32_t resolution;
        std::int32_t value;
        std::int32_t index;
    };
    // Max - Min is 2^32 - 1: beyond 32 bits, and the index saturates where it would not fit.
    const Case cases[] = {{3, kMax32, 1431655765}, {2, kMax32, kMax32}, {1, kMax32, kMax32}, {1, 0, kMax32},
                          {1, kMin32 + 1, 1},      {kMax32, kMax32, 2}, {kMax32, -1, 1},     {kMax32, -2, 0}};
    // Worked from Min = -2^31: the full span 4294967295 divided by 3 is 1431655765, and divided by
    // 2 is 2147483647, which just fits. With Resolution 1, value 0 lies 2147483648 above Min, one
    // too many, and saturates. With the largest resolution, -1 lies exactly one step above Min and
    // gives 1, while -2 falls one short and gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.resolution) + " " + std::to_string(c.value));
        PDU::CAdjustmentTable table;
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        ASSERT_TRUE(readObject(table, adjustmentTable(c.resolution, kMin32, kMax32, {adjustmentEntry(0, 0, 1)})));
        EXPECT_EQ(trace.lines().size(), 1U) << "far too short for its range";
        std::int32_t index = kUntouched;
        EXPECT_TRUE(table.computeIndex(c.value, index));
        EXPECT_EQ(index, c.index);
        // The computed index may be far beyond the list, which holds one entry; lookup has to fall
        // back to that entry instead of indexing with it.
        std::int32_t out = kUntouched;
        EXPECT_TRUE(table.lookup(c.value, out));
        EXPECT_EQ(out, 1);
    }
}

TEST_F(AdjustmentTable, SortsByInValueWithoutResolutionAndByIndexWithIt)
{
    // The last two entries share Index 1 and InValue 20 and differ in OutValue alone, 2 against 4,
    // so either sort order shows whether equal entries kept their sequence.
    const std::vector<Tokens> shuffled = {adjustmentEntry(2, 10, 1), adjustmentEntry(0, 30, 3),
                                          adjustmentEntry(1, 20, 2), adjustmentEntry(1, 20, 4)};
    PDU::CAdjustmentTable searched;
    ASSERT_TRUE(readObject(searched, adjustmentTable(0, 0, 100, shuffled)));
    std::int32_t out = kUntouched;
    EXPECT_TRUE(searched.lookup(15, out));
    EXPECT_EQ(out, 3) << "unsorted, the first entry above in list order answers";
    searched.sortEntries();
    EXPECT_EQ(writeObject(searched), adjustmentTable(0, 0, 100, {shuffled[0], shuffled[2], shuffled[3], shuffled[1]}))
        << "equal in values keep their order";
    // Sorted, the InValues run 10, 20, 20, 30; the first above 15 is now the entry with OutValue
    // 2.
    EXPECT_TRUE(searched.lookup(15, out));
    EXPECT_EQ(out, 2);

    PDU::CAdjustmentTable quantised;
    // The resolution makes sortEntries order by Index: 0, 1, 1, 2. Value 20 then has list position
    // 20 / 10 = 2, which is the second entry with Index 1 and OutValue 4, not the entry whose
    // Index is 2.
    ASSERT_TRUE(readObject(quantised, adjustmentTable(10, 0, 20, shuffled)));
    quantised.sortEntries();
    EXPECT_EQ(writeObject(quantised), adjustmentTable(10, 0, 20, {shuffled[1], shuffled[2], shuffled[3], shuffled[0]}));
    EXPECT_TRUE(quantised.lookup(20, out));
    EXPECT_EQ(out, 4);
}

} // namespace
