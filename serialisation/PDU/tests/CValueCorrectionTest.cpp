// The value correction over its stored table: interpolation inside the table, extrapolation
// beyond it, the table loaded through the persistence manager by name and id, and tables from
// files that cannot be used.
#include "serialisation/PDU/CValueCorrection.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLA/testsupport/RefusingStorage.h"
#include "serialisation/PDU/CCorrectionTable.h"
#include "serialisation/PDU/CObjectFactory.h"
#include "serialisation/PDU/tests/PduTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using pdutest::correctionTable;
using pdutest::keyValuePair;
using pdutest::readObject;
using pdutest::Tokens;
using pdutest::writeObject;

// The expected trace texts below spell out this name and the id 7 as literals, so a change to
// either constant has to be made in those strings too.
constexpr const char* kName = "FFYTensionCorrection";
constexpr std::uint16_t kId = 7;

// The storage below the persistence manager, with one stored table: it finds the table by type
// name and object id and reads it as the object's content. Every other request is refused.
class TableStorage : public platest::RefusingStorage {
public:
    // The storage answers to the name and id given here, which need not be those written in the
    // content: the frame in the tokens is not consulted when a request is matched.
    TableStorage(std::string name, std::uint16_t objectId, Tokens content)
        : m_name(std::move(name)), m_objectId(objectId), m_content(std::move(content))
    {
    }

    bool loadObject(SERI::IComplexType& object) override
    {
        // Counted before the match, so a refused request counts as well; the tests use this to
        // tell "asked and refused" from "never asked".
        ++asked;
        if (m_name != object.getName() || m_objectId != object.getObjectId()) {
            return false;
        }
        // Each call reads the tokens from their start with a new reader. False here means the
        // table was found but its content did not read through to the end in good state.
        return readObject(object, m_content);
    }
    bool loadObject(SERI::IComplexType&, const char*) override
    {
        // ADD_FAILURE marks the test as failed but lets it run on, so the request still gets its
        // refusal.
        ADD_FAILURE() << "a correction loads its table under the table's own type name";
        return false;
    }
    bool hasClass(const char* className) override { return m_name == className; }

    int asked = 0;

private:
    std::string m_name;
    std::uint16_t m_objectId;
    Tokens m_content;
};

// The persistence manager over a storage with one stored table (kName, kId unless said).
struct StoredTable {
    explicit StoredTable(Tokens content, std::string name = kName, std::uint16_t objectId = kId)
        : storage(std::move(name), objectId, std::move(content))
    {
        persistence.setStorageHandler(&storage);
    }

    // Declared before the manager and therefore destroyed after it: the manager is given a pointer
    // to this member, which stays valid for the manager's whole life.
    TableStorage storage;
    PLA::CPersistenceMGR persistence;
};

using Pairs = std::vector<std::pair<double, double>>;

// Builds the token form of a table, always framed with kName and kId. Each pair becomes eight
// tokens: the element's opening, three for SOLL_WERT, three for EINSTELL_WERT and the element's
// end. An empty list gives a valid frame around a collection of size 0.
Tokens storedTableOf(const Pairs& pairs)
{
    std::vector<Tokens> elements;
    for (const auto& [wanted, toSet] : pairs) {
        elements.push_back(keyValuePair(wanted, toSet));
    }
    return correctionTable(kName, kId, elements);
}

TEST(CValueCorrection, InterpolatesInsideAndExtrapolatesBeyondTheTable)
{
    struct Case {
        double wanted;
        // The expected answer of correct for the input wanted.
        double want;
    };
    struct Table {
        Pairs pairs;
        std::vector<Case> cases;
    };
    // Beyond the table the nearest segment is continued. In the first table 5 gives 10 + 5 * (30 -
    // 10) / 10 = 20, 25 continues the last segment with slope 1 to 40 + 5 = 45, and -5 continues
    // the first with slope 2 to 10 - 10 = 0. The others cover a start away from 0, a flat line,
    // negative wanted values and a slope that changes in every segment.
    const Table tables[] = {
        {{{0, 10}, {10, 30}, {20, 40}},
         {{5, 20}, {15, 35}, {20, 40}, {25, 45}, {-5, 0}, {0, 10}, {10, 30}, {9.5, 29}, {1000, 1020}}},
        {{{1, 10}, {2, 20}, {3, 50}}, {{0.5, 5}, {2.5, 35}, {4, 80}, {1, 10}, {-1, -10}, {3, 50}}},
        {{{0, 7}, {10, 7}}, {{-100, 7}, {0, 7}, {5, 7}, {10, 7}, {1e9, 7}}},
        {{{-10, 0}, {10, 40}}, {{-20, -20}, {0, 20}, {-10, 0}, {30, 80}}},
        {{{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}}, {{0.5, 0.5}, {1.5, 2.5}, {3.5, 12.5}, {5, 23}, {-1, -1}}},
    };
    for (const Table& table : tables) {
        StoredTable stored(storedTableOf(table.pairs));
        PDU::CValueCorrection correction(kName, kId, &stored.persistence);
        // Checked before the first correct: the table is fetched once, during construction.
        EXPECT_EQ(stored.storage.asked, 1);
        // ASSERT ends the whole test here, because without a table every answer would be 0 and
        // each case below would only repeat the same failure.
        ASSERT_TRUE(correction.isLoaded());
        for (const Case& c : table.cases) {
            EXPECT_DOUBLE_EQ(correction.correct(c.wanted), c.want) << table.pairs.size() << " pairs, " << c.wanted;
        }
    }
}

TEST(CValueCorrection, LoadsItsTableByNameAndIdAndAnswersZeroWithoutIt)
{
    struct Case {
        const char* what;
        std::string storedName;
        std::uint16_t storedId;
        bool givenManager;
    };
    // Without a given manager the correction asks the published one; this program publishes none.
    const Case cases[] = {{"other name", "OtherCorrection", kId, true},
                          {"other id", kName, 8, true},
                          {"no persistence manager", kName, kId, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredTable stored(storedTableOf({{0, 10}, {10, 30}}), c.storedName, c.storedId);
        // Has to exist before the correction is constructed, or a line traced by the constructor
        // would be missed.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        PDU::CValueCorrection correction(kName, kId, c.givenManager ? &stored.persistence : nullptr);
        EXPECT_EQ(stored.storage.asked, c.givenManager ? 1 : 0);
        EXPECT_FALSE(correction.isLoaded());
        // With this table in use, 0 would give 10 and 5 would give 20, so the zeros show that no
        // value of it is applied.
        for (double wanted : {-5.0, 0.0, 5.0, 1e9}) {
            EXPECT_EQ(correction.correct(wanted), 0.0);
        }
        // The whole list is compared: one line in total, although correct ran four times. It names
        // the table asked for, id 7, also where the storage holds id 8.
        EXPECT_EQ(trace.lines(),
                  std::vector<std::string>{"PDU/Error/Default> CValueCorrection: table "
                                           "FFYTensionCorrection 7 could not be loaded; corrections answer 0"});
    }
}

TEST(CValueCorrection, ATableThatCannotBeInterpolatedIsNotLoaded)
{
    const std::string prefix = "PDU/Error/Default> CCorrectionTable FFYTensionCorrection 7: ";
    Tokens truncated = storedTableOf({{0, 10}, {10, 30}, {20, 40}});
    // The last six tokens are the third pair's EINSTELL_WERT, its element end and the two closing
    // tokens of the frame. The input thus stops after SOLL_WERT 20, while the collection still
    // announces 3 elements.
    truncated.resize(truncated.size() - 6);
    Tokens foreign = storedTableOf({{0, 10}, {10, 30}});
    // Swaps only the class in each element's opening token; attributes and frame stay as they
    // were, so the class name alone makes the read fail.
    std::replace(foreign.begin(), foreign.end(), std::string("complex Element KeyValuePair"),
                 std::string("complex Element CStepTableRow"));
    struct Case {
        const char* what;
        Tokens input;
        std::string reason;
    };
    const double nan = std::nan("");
    // The messages number pairs from 0, so the third pair is "pair 2". Wanted values must rise
    // strictly: 10 after 10 is refused just like 10 after 20.
    const Case cases[] = {
        {"no pairs", storedTableOf({}),
         prefix + "the table holds 0 pairs, at least 2 are needed; corrections answer 0"},
        {"one pair", storedTableOf({{0, 10}}),
         prefix + "the table holds 1 pairs, at least 2 are needed; corrections answer 0"},
        {"equal wanted values", storedTableOf({{0, 10}, {10, 20}, {10, 30}}),
         prefix + "SOLL_WERT 10 of pair 2 does not ascend; corrections answer 0"},
        {"descending", storedTableOf({{0, 10}, {20, 20}, {10, 30}}),
         prefix + "SOLL_WERT 10 of pair 2 does not ascend; corrections answer 0"},
        {"not a number", storedTableOf({{0, 10}, {nan, 20}}),
         prefix + "pair 1 holds a value that is not a finite number; corrections answer 0"},
        {"infinite value to set", storedTableOf({{0, 10}, {1, INFINITY}}),
         prefix + "pair 1 holds a value that is not a finite number; corrections answer 0"},
        {"input ends in a pair", truncated, prefix + "reading failed; corrections answer 0"},
        {"element of another class", foreign, prefix + "reading failed; corrections answer 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored under the matching name and id, so the lookup succeeds and the content is what
        // gets refused.
        StoredTable stored(c.input);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        PDU::CValueCorrection correction(kName, kId, &stored.persistence);
        EXPECT_FALSE(correction.isLoaded());
        for (double wanted : {-5.0, 0.0, 10.0, 15.0, 1e9}) {
            EXPECT_EQ(correction.correct(wanted), 0.0);
        }
        const std::vector<std::string> lines = trace.lines();
        // Searches for the reason instead of comparing the whole list, so other trace lines may
        // stand beside it.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.reason), lines.end()) << c.reason;
    }
}

TEST(CValueCorrection, AnObjectIdOfZeroIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Stored under id 0 as well, so the lookup itself would match; the exit must come from the id
    // and not from a table that was not found.
    StoredTable stored(storedTableOf({{0, 10}, {10, 30}}), kName, 0);
    // The constructor runs in a child process, whose exit code and error output are checked. The
    // pattern contains the line reported by the assertion, so it has to follow if that number
    // changes.
    EXPECT_EXIT(PDU::CValueCorrection(kName, 0, &stored.persistence), testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "CValueCorrection.cpp:32");
}

} // namespace
