// The key-code map: lookups after loading and sorting, a stored map with a foreign element, an
// empty or missing map, one creation when many threads ask at once, and the factory map's own
// consistency.
#include "io/VFM/CKeyCodeMap.h"
#include "io/VFM/CKeyCodeMapEntry.h"
#include "io/VFM/VfmTrace.h"
#include "io/VFM/tests/VfmTestSupport.h"

#include "framework/testsupport/TraceCapture.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>
#include <vector>

namespace {

using VFM::CKeyCodeMap;
using VFM::CKeyCodeMapEntry;
using vfmtest::Row;

// Counts overlapping finds too, since the search goes on one character after each find: "aa" is
// found twice in "aaa".
int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(CKeyCodeMap, FindsEveryStoredEntryByItsFunctionCodeAfterLoading)
{
    CKeyCodeMap map;
    ASSERT_TRUE(vfmtest::readMap(map, vfmtest::mapXml({{7, true, {1}}, {3, true, {2}}, {5, false, {3}}})));
    // The rows are stored as 7, 3, 5. Reading and sorting are separate steps, and a lookup that
    // relies on order could miss entries if this one were left out.
    map.sortEntries();
    for (std::uint16_t code : {3, 5, 7}) {
        SCOPED_TRACE(code);
        const CKeyCodeMapEntry* entry = map.findEntry(code);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getVirtualFunctionCode(), code);
    }
    // Misses below the first code, in each gap, above the last one and at both ends of the 16-bit
    // range.
    for (std::uint16_t code : {0, 2, 4, 6, 8, 65535}) {
        EXPECT_EQ(map.findEntry(code), nullptr) << code;
    }
    EXPECT_EQ(map.findEntry(5)->getKeyCodes(), (std::vector<std::uint16_t>{3}));
    EXPECT_FALSE(map.findEntry(5)->isActivationOnPressed());

    CKeyCodeMap empty;
    ASSERT_TRUE(vfmtest::readMap(empty, vfmtest::mapXml(std::string())));
    EXPECT_EQ(empty.getEntryCount(), 0u);
    // With no entries, even code 0 must give null rather than a default entry.
    EXPECT_EQ(empty.findEntry(0), nullptr);
    EXPECT_FALSE(empty.isKeyOfFunction(0, 0));
}

TEST(CKeyCodeMap, AKeyBelongsToAFunctionWhenAnyEntryOfThatFunctionListsIt)
{
    CKeyCodeMap map;
    // Function 9 has two entries, one with key 14 and one with keys 15 and 16.
    ASSERT_TRUE(vfmtest::readMap(map, vfmtest::mapXml({{28, true, {12, 13}}, {9, true, {14}}, {9, true, {15, 16}}})));
    map.sortEntries();
    struct Case {
        std::uint16_t function, key;
        bool want;
    };
    // Keys 14 and 16 both belong to function 9 though they stand in different entries, so stopping
    // at the first entry found would miss one. Key 12 is known but belongs to 28 only, and
    // function 29 has no entry at all.
    const Case cases[] = {{28, 12, true}, {28, 13, true}, {28, 14, false}, {9, 14, true},
                          {9, 16, true},  {9, 12, false}, {29, 12, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(map.isKeyOfFunction(c.function, c.key), c.want) << c.function << " " << c.key;
    }
    ASSERT_NE(map.findEntry(9), nullptr);
    // Which of the two entries comes back is left open; callers that need all keys of a function
    // have to ask isKeyOfFunction.
    EXPECT_EQ(map.findEntry(9)->getVirtualFunctionCode(), 9) << "one of the two entries";
}

TEST(CKeyCodeMap, AStoredMapWithAnElementOfAnotherClassIsRefusedWhole)
{
    // The capture has to exist before the map is made, because the warnings are written during
    // creation.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const std::string foreign = "<Element v=\"CStranger\"><Priority>1 </Priority></Element>";
    // The foreign element stands between two good ones, so entry 3 comes before the failure and
    // has to be dropped again.
    const CKeyCodeMap& map = CKeyCodeMap::createInstance(vfmtest::loaderOf(
        vfmtest::mapXml(vfmtest::entryXml({3, true, {1}}) + foreign + vfmtest::entryXml({5, true, {2}}))));
    EXPECT_EQ(map.getEntryCount(), 0u) << "not the entries before the element";
    EXPECT_NE(capture.text().find("unknown class CStranger"), std::string::npos) << capture.text();
    EXPECT_NE(capture.text().find("could not be loaded"), std::string::npos) << capture.text();
    // The instance outlives a test, so each test that makes one deletes it; the reference above is
    // dead from here on.
    CKeyCodeMap::deleteInstance();
}

TEST(CKeyCodeMap, AReadAfterAFailedOneStartsAfresh)
{
    // As the persistence does: the import file first, then the archived record, into one map.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CKeyCodeMap map;
    // The good entry 3 precedes the bad element, so a partly read list could be left behind.
    EXPECT_FALSE(vfmtest::readMap(map, vfmtest::mapXml(vfmtest::entryXml({3, true, {1}}) + "<Element v=\"X\"/>")));
    ASSERT_TRUE(vfmtest::readMap(map, vfmtest::mapXml({{5, true, {2}}, {6, true, {3}}})));
    map.sortEntries();
    // Two, not three: nothing of the failed read was kept.
    EXPECT_EQ(map.getEntryCount(), 2u);
    EXPECT_EQ(map.findEntry(3), nullptr);
    EXPECT_NE(map.findEntry(6), nullptr);
}

TEST(CKeyCodeMap, AnEmptyOrMissingMapIsMadeEmptyWithAWarning)
{
    struct Case {
        const char* name;
        CKeyCodeMap::Loader loader;
        // True where the loader itself fails. A well-formed document without entries loads, so it
        // brings only the warning about the empty map.
        bool loadWarning;
    };
    const Case cases[] = {
        {"no persistence manager", &CKeyCodeMap::loadFromStore, true},
        {"empty Entries", vfmtest::loaderOf(vfmtest::mapXml(std::string())), false},
        {"broken document", vfmtest::loaderOf("<root><VFM::CKeyCodeMap ID=\"1\"><Entries"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the counts below do not include lines of the case
        // before.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        const CKeyCodeMap& map = CKeyCodeMap::createInstance(c.loader);
        // Asking again gives the map made with this case's loader, even when it is empty; it is
        // not loaded anew.
        EXPECT_EQ(&CKeyCodeMap::getInstance(), &map);
        EXPECT_EQ(map.getEntryCount(), 0u);
        EXPECT_EQ(map.findEntry(1), nullptr);
        EXPECT_EQ(countOf(capture.text(), "key-code map is empty"), 1) << capture.text();
        EXPECT_EQ(countOf(capture.text(), "could not be loaded"), c.loadWarning ? 1 : 0) << capture.text();
        // Without this the next case would find an instance already there.
        CKeyCodeMap::deleteInstance();
    }
    // Warnings only: the level of the package's own observable.
    EXPECT_EQ(VFM::g_trace.getDefaultLevel(), TCSI::kTraceWarning);
}

TEST(CKeyCodeMap, IsMadeOnceWhenManyThreadsAskForItAtOnce)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::vector<const CKeyCodeMap*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value because the loop changes it while the threads run. Each
        // thread writes only its own element of seen, so no lock is needed.
        threads.emplace_back([&, i] {
            // Each thread counts itself in and spins until all 8 have arrived, so that the first
            // calls of getInstance fall as close together as possible.
            ready.fetch_add(1);
            while (ready.load() < kThreads) std::this_thread::yield();
            seen[static_cast<std::size_t>(i)] = &CKeyCodeMap::getInstance();
        });
    }
    // Joining comes before reading seen: it ends the writes and makes them visible here.
    for (std::thread& thread : threads) thread.join();
    // Checked apart, because eight null pointers would pass the comparison with the first one.
    EXPECT_NE(seen.front(), nullptr);
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [&](const CKeyCodeMap* map) { return map == seen.front(); }));
    // The map comes out empty here, and each creation of an empty map writes this line once; a
    // second line would betray a second creation.
    EXPECT_EQ(countOf(capture.text(), "key-code map is empty"), 1) << "one creation, one load";
    CKeyCodeMap::deleteInstance();
}

TEST(CKeyCodeMap, TheFactoryMapLoadsWithEntriesThatFitTogether)
{
    const std::string text = kvdtest::factoryFileText("V/Config/Machine/VFM/KeyCodeMap1.xml");
    ASSERT_FALSE(text.empty());
    CKeyCodeMap map;
    ASSERT_TRUE(vfmtest::readMap(map, text));
    map.sortEntries();
    EXPECT_EQ(map.getObjectId(), CKeyCodeMap::kObjectId);
    // Keeps the loops below from passing on a nearly empty map.
    ASSERT_GE(map.getEntryCount(), 10u);

    std::map<std::uint16_t, const CKeyCodeMapEntry*> byCode;
    for (const CKeyCodeMapEntry* entry : map.getEntries()) {
        SCOPED_TRACE(entry->getVirtualFunctionCode());
        // The second member is false when the code is already in the table, which reveals a
        // duplicate.
        EXPECT_TRUE(byCode.emplace(entry->getVirtualFunctionCode(), entry).second) << "one entry per function";
        EXPECT_FALSE(entry->getKeyCodes().empty());
    }
    // Exclusion is looked up in the later competitor's list only: to hold both ways, the entries
    // that compete on a key name each other, and both have a priority.
    for (const auto& [code, entry] : byCode) {
        for (std::uint16_t excluded : entry->getXorFunctions()) {
            SCOPED_TRACE(std::to_string(code) + " excludes " + std::to_string(excluded));
            // Ends the test on an unknown code, since the at calls below would throw.
            ASSERT_EQ(byCode.count(excluded), 1u);
            const std::vector<std::uint16_t>& back = byCode.at(excluded)->getXorFunctions();
            EXPECT_NE(std::find(back.begin(), back.end(), code), back.end());
            // Priority 0 takes no part in any competition, so an exclusion listed by such an entry
            // would have no effect. Equal priorities would leave the choice to the order of
            // registration.
            EXPECT_GT(entry->getPriority(), 0);
            EXPECT_NE(entry->getPriority(), byCode.at(excluded)->getPriority()) << "the winner is settled";
        }
    }
    // The start-up's calibration and service functions are key combinations.
    for (std::uint16_t special : {28, 29}) {
        ASSERT_EQ(byCode.count(special), 1u) << special;
        EXPECT_GE(byCode.at(special)->getKeyCodes().size(), 2u) << special;
    }
    // The functions that the machine's components register for.
    for (std::uint16_t used : {1, 2, 3, 12, 14, 19, 30, 31, 32, 33, 38, 39, 42, 47, 48}) {
        // A code missing from the map would not stop its component: the registration would have no
        // effect, and the key would do nothing.
        EXPECT_EQ(byCode.count(used), 1u) << used;
    }
}

} // namespace
