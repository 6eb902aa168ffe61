// The step table: rows read from a file, prepared into lookup maps, answering the nearest row by
// position or by step; tables that cannot answer leave the caller's values alone.
#include "serialisation/PDU/CStepTable.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/PDU/CAdjustmentTable.h"
#include "serialisation/PDU/CAdjustmentTableEntry.h"
#include "serialisation/PDU/CStepTableRow.h"
#include "serialisation/PDU/tests/PduTestSupport.h"
#include "serialisation/SERI/CGlobalFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using pdutest::readObject;
using pdutest::stepRow;
using pdutest::stepTable;
using pdutest::Tokens;
using pdutest::writeObject;

// Registers the classes before each test, because reading a table creates its rows by type name
// through the global factory.
class StepTable : public ::testing::Test {
protected:
    void SetUp() override { pdutest::registerTableClasses(); }
};

// The input comes first, then the position and step of the row expected to answer. StepCase has
// its expected fields in the opposite order, so initialisers cannot be copied from one to the
// other.
struct PositionCase {
    double position;
    double wantPosition;
    std::int32_t wantStep;
};
struct StepCase {
    std::int32_t step;
    std::int32_t wantStep;
    double wantPosition;
};

// Rows (0, 0.0), (100, 2.5), (200, 5.0).
constexpr PositionCase kByPosition[] = {
    {1.2, 0.0, 0},   {1.25, 2.5, 100}, {6.0, 5.0, 200}, {-3.0, 0.0, 0},
    {2.5, 2.5, 100}, {3.75, 5.0, 200}, {3.7, 2.5, 100},
};
// The midpoints 50 and 150 go to the larger step, 49 and 149 to the smaller. The 32-bit extremes
// get the end rows and would give wrong distances if the subtraction wrapped.
constexpr StepCase kByStep[] = {
    {149, 100, 2.5},
    {150, 200, 5.0},
    {-10, 0, 0.0},
    {50, 100, 2.5},
    {49, 0, 0.0},
    {200, 200, 5.0},
    {std::numeric_limits<std::int32_t>::max(), 200, 5.0},
    {std::numeric_limits<std::int32_t>::min(), 0, 0.0},
};

// Needs a prepared table whose maps hold exactly the three rows above.
void expectThreeRowAnswers(const PDU::CStepTable& table)
{
    for (const PositionCase& c : kByPosition) {
        SCOPED_TRACE(c.position);
        // The lookup overwrites its input with the row it found, so it gets a copy and the case
        // stays constant. step starts at -1, which is in no row.
        double position = c.position;
        std::int32_t step = -1;
        EXPECT_TRUE(table.findByPosition(position, step));
        EXPECT_EQ(position, c.wantPosition);
        EXPECT_EQ(step, c.wantStep);
    }
    for (const StepCase& c : kByStep) {
        SCOPED_TRACE(c.step);
        std::int32_t step = c.step;
        double position = -1.0;
        EXPECT_TRUE(table.findByStep(step, position));
        EXPECT_EQ(step, c.wantStep);
        EXPECT_EQ(position, c.wantPosition);
    }
}

TEST_F(StepTable, AnswersTheNearestRowWhateverTheOrderOfTheRows)
{
    std::array<int, 3> order = {0, 1, 2};
    const std::array<Tokens, 3> rows = {stepRow(0, 0.0), stepRow(100, 2.5), stepRow(200, 5.0)};
    // next_permutation returns false once it wraps round to the sorted order. Starting from {0, 1,
    // 2}, the loop therefore runs all six orders, the first included because the test comes last.
    do {
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
        // A new table for each order, since the maps are built once per table and further rows
        // would not reach them.
        PDU::CStepTable table;
        ASSERT_TRUE(readObject(table, stepTable({rows[order[0]], rows[order[1]], rows[order[2]]})));
        ASSERT_TRUE(table.prepare());
        expectThreeRowAnswers(table);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(StepTable, PrepareConsumesTheRowsOnceAndKeepsAnswering)
{
    PDU::CStepTable table;
    const Tokens input = stepTable({stepRow(200, 5.0), stepRow(0, 0.0), stepRow(100, 2.5)});
    ASSERT_TRUE(readObject(table, input));
    // Writing must not consume or reorder the rows; prepare still needs them afterwards.
    EXPECT_EQ(writeObject(table), input) << "before prepare the table writes the rows it read, in order";

    EXPECT_TRUE(table.prepare());
    EXPECT_TRUE(table.isPrepared());
    EXPECT_EQ(writeObject(table), stepTable({})) << "prepared, the table holds no rows";
    EXPECT_TRUE(table.prepare()) << "a second prepare changes nothing";
    expectThreeRowAnswers(table);

    // Rows read after prepare are never added to the maps; the table answers as before and
    // still deletes them (the sanitizer would report a leak).
    ASSERT_TRUE(readObject(table, stepTable({stepRow(1000, 50.0)})));
    // This read was allowed because the prepared table no longer held rows. Had prepare added the
    // new one, the largest 32-bit step would answer 1000 instead of 200 in the checks below.
    EXPECT_TRUE(table.prepare());
    expectThreeRowAnswers(table);
}

TEST_F(StepTable, UnpreparedOrEmptyTableLeavesTheCallersValues)
{
    PDU::CStepTable unprepared;
    ASSERT_TRUE(readObject(unprepared, stepTable({stepRow(0, 0.0), stepRow(100, 2.5)})));
    PDU::CStepTable empty;
    ASSERT_TRUE(readObject(empty, stepTable({})));
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_FALSE(empty.prepare());
    EXPECT_FALSE(empty.prepare()) << "the answer stays the same";

    // The two tables fail for different reasons: one has rows but no maps yet, the other was
    // prepared without a row. 1.0 and 7 match no row, so a value written by mistake would be seen.
    for (const PDU::CStepTable* table : {&unprepared, &empty}) {
        double position = 1.0;
        std::int32_t step = 7;
        EXPECT_FALSE(table->findByPosition(position, step));
        EXPECT_EQ(position, 1.0);
        EXPECT_EQ(step, 7);
        EXPECT_FALSE(table->findByStep(step, position));
        EXPECT_EQ(position, 1.0);
        EXPECT_EQ(step, 7);
    }
    // A single line for two prepare calls and four failed lookups: the empty table is reported
    // once, and the lookups add nothing.
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"PDU/Error/Default> CStepTable 1: the table holds no rows; "
                                                      "lookups answer nothing"});
}

TEST_F(StepTable, RowsWithoutAFinitePositionAreLeftOut)
{
    PDU::CStepTable table;
    // NaN and minus infinity both count as not finite. The traces count rows from 0 in the order
    // read, so these two are rows 3 and 4.
    ASSERT_TRUE(readObject(table, stepTable({stepRow(0, 0.0), stepRow(100, 2.5), stepRow(200, 5.0),
                                             stepRow(300, std::nan("")), stepRow(400, -INFINITY)})));
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_TRUE(table.prepare());
    expectThreeRowAnswers(table);
    // The largest double is still finite and lies beyond the last row, so it must get 5.0 and not
    // the entry of a dropped row.
    double position = std::numeric_limits<double>::max();
    std::int32_t step = 0;
    EXPECT_TRUE(table.findByPosition(position, step));
    EXPECT_EQ(position, 5.0);
    // If step 400 had stayed in the step map it would be the nearest to 1000; 200 shows that a
    // dropped row is missing from both maps.
    step = 1000;
    EXPECT_TRUE(table.findByStep(step, position));
    EXPECT_EQ(step, 200) << "the steps of the dropped rows are gone too";
    EXPECT_EQ(trace.lines(),
              (std::vector<std::string>{
                  "PDU/Error/Default> CStepTable 1: row 3 (Step 300) has no usable PositionMm and is left out",
                  "PDU/Error/Default> CStepTable 1: row 4 (Step 400) has no usable PositionMm and is left out"}));
}

TEST_F(StepTable, AHalfReadRowIsDroppedAndTheOthersAnswer)
{
    // The second row lacks its mandatory "PositionMm": the read fails there, the first row stays.
    Tokens input = stepTable({stepRow(0, 0.0), stepRow(100, 2.5)});
    // The search starts past the first row's tokens so that it finds the field in the second row.
    // The offset here and the three tokens erased below depend on the stream layout of stepTable
    // and must follow a change to it.
    const auto missing = std::find(input.begin() + 10, input.end(), std::string("simple PositionMm"));
    ASSERT_NE(missing, input.end());
    input.erase(missing, missing + 3);
    PDU::CStepTable table;
    {
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_FALSE(readObject(table, input));
        // The lines are fetched and dropped: the failed read may trace, but its wording is not
        // checked here.
        static_cast<void>(trace.lines());
    }
    // A failed read does not make the table useless: the row that was read completely is enough
    // for prepare to succeed.
    EXPECT_TRUE(table.prepare());
    double position = 9.0;
    std::int32_t step = 9;
    EXPECT_TRUE(table.findByPosition(position, step));
    EXPECT_EQ(position, 0.0);
    // The step matters here. CStepTableRow reads Step before PositionMm, so the broken row would
    // hold step 100 with the default position 0.0, and the position alone could not show that it
    // was kept.
    EXPECT_EQ(step, 0);
}

TEST_F(StepTable, ReadingIntoATableThatHoldsRowsIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PDU::CStepTable table;
    ASSERT_TRUE(readObject(table, stepTable({stepRow(0, 0.0)})));
    // prepare was not called, so the first row is still held and the second read meets a
    // collection that is not empty.
    EXPECT_EXIT(readObject(table, stepTable({stepRow(1, 1.0)})), testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "CComplexCollection.h");
}

TEST_F(StepTable, TheGlobalFactoryCreatesEveryTableClassByItsTypeName)
{
    for (const char* name : {"CStepTable", "CStepTableRow", "CAdjustmentTable", "CAdjustmentTableEntry"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<SERI::IComplexType> object = SERI::CGlobalFactory::instance().create(name);
        ASSERT_NE(object, nullptr);
        // The name an object reports must equal the name it was created by, so that what a table
        // writes can be created again when read. The object id 1 is the default before a read or
        // setObjectId changes it.
        EXPECT_STREQ(object->getName(), name);
        EXPECT_EQ(object->getObjectId(), 1);
    }
}

} // namespace
