// The correction table on its own: what it reads and writes, when it counts as loaded, the index
// search, sorting, the object factory that creates its pairs, and misuse.
#include "serialisation/PDU/CCorrectionTable.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/PDU/CObjectFactory.h"
#include "serialisation/PDU/tests/PduTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using pdutest::correctionTable;
using pdutest::keyValuePair;
using pdutest::readObject;
using pdutest::Tokens;
using pdutest::writeObject;

// Builds the token stream of a whole table. Name and object id are part of the stream, so the
// defaults match the tables the tests construct; a table with another name or id needs them passed
// for read and write comparisons.
Tokens tableOf(const std::vector<std::pair<double, double>>& pairs, const std::string& name = "Correction",
               std::uint16_t objectId = 3)
{
    std::vector<Tokens> elements;
    for (const auto& [wanted, toSet] : pairs) {
        elements.push_back(keyValuePair(wanted, toSet));
    }
    return correctionTable(name, objectId, elements);
}

TEST(CCorrectionTable, WritesWhatItReadUnderTheNameItWasGiven)
{
    PDU::CCorrectionTable table("Correction", 3);
    const Tokens input = tableOf({{0, 10}, {10.5, 30.25}, {20, -40}});
    ASSERT_TRUE(readObject(table, input));
    EXPECT_TRUE(table.isLoaded());
    ASSERT_EQ(table.getSize(), 3);
    EXPECT_EQ(table.getPair(1).getWantedValue(), 10.5);
    EXPECT_EQ(table.getPair(1).getValueToSet(), 30.25);
    EXPECT_EQ(writeObject(table), input) << "SOLL_WERT before EINSTELL_WERT, pairs in the order read";

    EXPECT_STREQ(PDU::CCorrectionTable("Other").getName(), "Other");
    EXPECT_EQ(PDU::CCorrectionTable("Other").getObjectId(), 1);
    EXPECT_EQ(PDU::CCorrectionTable().getObjectId(), 1);
}

TEST(CCorrectionTable, WritingATableNeverLoadedLeavesItNotLoaded)
{
    // Writing must not make an empty table count as loaded: a correction would then index pairs
    // that are not there.
    PDU::CCorrectionTable table("Correction", 3);
    // The stream of a table without pairs still carries its name and id, which is why it is
    // compared with tableOf({}) and not with an empty stream.
    EXPECT_EQ(writeObject(table), tableOf({}));
    EXPECT_FALSE(table.isLoaded());

    PDU::CCorrectionTable loaded("Correction", 3);
    ASSERT_TRUE(readObject(loaded, tableOf({{0, 1}, {1, 2}})));
    // The tokens are discarded because this step is about what writing does to the loaded state.
    static_cast<void>(writeObject(loaded));
    EXPECT_TRUE(loaded.isLoaded()) << "and writing a loaded table keeps it loaded";
}

TEST(CCorrectionTable, FindIndexAnswersTheLastPairAtOrBelowTheValue)
{
    struct Case {
        double wanted;
        std::int32_t index;
    };
    struct Table {
        std::vector<std::pair<double, double>> pairs;
        std::vector<Case> cases;
    };
    // Two pairs or a negative value take the forward scan, the others the backward one.
    const Table tables[] = {
        {{{0, 0}, {10, 0}, {20, 0}, {30, 0}},
         {{-1, -1}, {0, 0}, {5, 0}, {10, 1}, {19.999, 1}, {20, 2}, {30, 3}, {1e300, 3}, {-1e300, -1}}},
        {{{-20, 0}, {-10, 0}, {10, 0}}, {{-30, -1}, {-20, 0}, {-15, 0}, {-10, 1}, {-0.5, 1}, {0, 1}, {10, 2}, {11, 2}}},
        {{{1, 0}, {2, 0}}, {{0, -1}, {1, 0}, {1.5, 0}, {2, 1}, {3, 1}, {-1, -1}}},
    };
    // -1 is a regular answer meaning that the value lies below the first pair, and a value past
    // the end gives the last index: 1e300 gives 3 with four pairs. CValueCorrection::correct
    // relies on both to pick its end segments. A value equal to a pair belongs to that pair, so
    // 19.999 gives 1 and 20 gives 2.
    for (const Table& t : tables) {
        PDU::CCorrectionTable table("Correction", 3);
        ASSERT_TRUE(readObject(table, tableOf(t.pairs)));
        for (const Case& c : t.cases) {
            EXPECT_EQ(table.findIndex(c.wanted), c.index) << t.pairs.size() << " pairs, " << c.wanted;
        }
    }
}

TEST(CCorrectionTable, SortPairsOrdersAscendingByWantedValue)
{
    PDU::CCorrectionTable table("Correction", 3);
    {
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        // The read succeeds although the pairs are out of order; the table reports the problem by
        // its trace and by staying not loaded. The two pairs at 2 stand with 21 before 20, so a
        // sort that also compared the value to set would swap them and be noticed.
        ASSERT_TRUE(readObject(table, tableOf({{3, 30}, {1, 10}, {2, 21}, {2, 20}})));
        EXPECT_EQ(trace.lines().size(), 1U) << "out of order: not loaded";
    }
    EXPECT_FALSE(table.isLoaded());
    table.sortPairs();
    EXPECT_EQ(writeObject(table), tableOf({{1, 10}, {2, 21}, {2, 20}, {3, 30}})) << "equal values keep their order";
}

TEST(CCorrectionTable, ObjectFactoryCreatesOnlyPairs)
{
    std::unique_ptr<SERI::IComplexType> pair = PDU::CObjectFactory::instance().create("KeyValuePair");
    ASSERT_NE(pair, nullptr);
    EXPECT_NE(dynamic_cast<PDU::CCorrectionTable::CKeyValuePair*>(pair.get()), nullptr);
    // A pair starts with object id 0, unlike the tables and step rows, which start with 1.
    EXPECT_EQ(pair->getObjectId(), 0);

    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // CStepTableRow belongs to the global factory, not to this one. The other names differ from
    // the registered one in case or by one letter, or are empty or null, and each has to give a
    // null result, not a crash.
    for (const char* name : {"CStepTableRow", "keyValuePair", "KeyValuePairs", "", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(PDU::CObjectFactory::instance().create(name), nullptr) << (name != nullptr ? name : "null");
    }
    // The first traced line belongs to the first name in the list, so reordering the names changes
    // the expected text.
    EXPECT_EQ(trace.lines().front(),
              "PDU/Error/Default> PDU::CObjectFactory: no class creator for class: CStepTableRow");
}

TEST(CCorrectionTable, MisuseIsFatal)
{
    // The threadsafe style runs the test binary again for each death statement, so the child
    // starts from the beginning of this test and builds the table itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    // The pattern contains the place of the assertion in CCorrectionTable.cpp, so an edit there
    // that moves the assertion needs the pattern changed with it.
    EXPECT_EXIT(PDU::CCorrectionTable("Correction", 0), assertion, "CCorrectionTable.cpp:38");

    PDU::CCorrectionTable table("Correction", 3);
    ASSERT_TRUE(readObject(table, tableOf({{0, 1}, {1, 2}})));
    // The table holds two pairs, so -1 and 2 are the nearest indexes outside the valid 0 and 1.
    EXPECT_EXIT(table.getPair(-1), assertion, "CCorrectionTable.cpp:122");
    EXPECT_EXIT(table.getPair(2), assertion, "CCorrectionTable.cpp:122");
    // The table still holds its two pairs, and reading into a collection that is not empty ends in
    // the assertion. This happens in the child process; the table here is unchanged.
    EXPECT_EXIT(readObject(table, tableOf({{5, 5}, {6, 6}})), assertion, "CComplexCollection.h");
}

} // namespace
