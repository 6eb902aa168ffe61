// Collections and maps: reading what the input announces without trusting it, skipping and
// reporting elements that cannot be kept, map ownership and the XMLENV entry framing.
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/PDU/CSmartMap.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CSimpleMap.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace {

using seritest::CLeaf;
using seritest::join;
using seritest::leafTokens;
using seritest::liveObjects;
using seritest::testFactory;
using seritest::TokenReader;
using seritest::Tokens;
using seritest::TokenWriter;
using kvdtest::TraceCapture;
using kvdtest::TraceController;

using Leaves = std::vector<CLeaf*>;
using LeafMap = std::map<std::string, CLeaf*>;

// Owns what a read leaves in a vector or map of leaves.
struct LeafOwner {
    // Both containers hold raw pointers, so a test that fails halfway still frees its leaves here.
    // Declare the owner before the attribute that points into it, so that it is destroyed after
    // that attribute. A leaf must not sit in both containers or twice in one, as it would be
    // deleted twice.
    Leaves leaves;
    LeafMap map;
    ~LeafOwner()
    {
        for (CLeaf* leaf : leaves) {
            delete leaf;
        }
        for (auto& entry : map) {
            delete entry.second;
        }
    }
};

// Builds the tokens of one framed element. The type is only text in the opening token, so a test
// can announce a class the factory does not know, such as "CUnknown", over an otherwise valid leaf
// body.
Tokens element(const char* type, std::int32_t value, const std::string& label)
{
    return join({{std::string("complex Element ") + type}, leafTokens(value, label), {"end Element"}});
}

// The key also serves as the label of the leaf. A test that compares written output with these
// tokens must therefore give each leaf its key as label, as in CLeaf(1, "a") stored under "a".
Tokens mapEntry(const std::string& key, const char* type, std::int32_t value)
{
    return join({{"simple Key", "string " + key, "end Key", std::string("complex Value ") + type},
                 leafTokens(value, key),
                 {"end Value"}});
}

TEST(CSimpleCollection, ReadsEveryValueAnnouncedAndWritesThemUnframed)
{
    // The two old values show that the count first follows the container and that the read
    // replaces the contents instead of appending to them.
    std::deque<std::uint16_t> words = {9, 9};
    SERI::CSimpleCollection<std::deque<std::uint16_t>> attribute("Words", &words);
    EXPECT_EQ(attribute.getCount(), 2);
    // The input below has no collection token, so the count is set by hand before readFrom is
    // called directly.
    attribute.setCount(3);
    // 65535 is the largest value of the element type and would come back changed if it passed
    // through a signed 16-bit value.
    TokenReader reader({"ushort 1", "ushort 2", "ushort 65535"});
    attribute.readFrom(reader);
    EXPECT_EQ(words, (std::deque<std::uint16_t>{1, 2, 65535}));
    EXPECT_EQ(attribute.getCount(), 3);

    TokenWriter writer;
    attribute.writeTo(writer);
    EXPECT_EQ(writer.tokens, (Tokens{"ushort 1", "ushort 2", "ushort 65535"}));
}

TEST(CSimpleCollection, CountFromTheInputIsNotTrusted)
{
    struct Case {
        // Handed to setCount before the read; it may be far larger than the input or negative.
        std::int32_t announced;
        Tokens input;
        std::vector<std::int32_t> kept;
        // Whether the failure line is expected. The negative count keeps fewer values than the
        // other cases yet counts as no failure.
        bool traced;
    };
    const Case cases[] = {
        // A huge count over a short input: no allocation of the count, the values there are kept.
        {2000000000, {"long 1", "long 2"}, {1, 2}, true},
        // A negative count reads nothing.
        {-4, {"long 1"}, {}, false},
        // A value of the wrong kind stops the read; what came before stays.
        {3, {"long 1", "string x", "long 3"}, {1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.announced);
        // The 7 has to vanish in each case, even for the count of -4, where no value is read at
        // all.
        std::vector<std::int32_t> values = {7};
        SERI::CSimpleCollection<std::vector<std::int32_t>> attribute("Longs", &values);
        attribute.setCount(c.announced);
        TraceCapture trace(TraceController::console);
        TokenReader reader(c.input);
        attribute.readFrom(reader);
        EXPECT_EQ(values, c.kept);
        // After the read the count is that of the values kept, not the announced one: 2 instead of
        // 2000000000 in the first case.
        EXPECT_EQ(attribute.getCount(), static_cast<std::int32_t>(c.kept.size()));
        std::vector<std::string> lines = trace.lines();
        // The line reports kept against announced, for example "2 of 2000000000 elements" for the
        // short input and "1 of 3 elements" for the value of the wrong kind.
        const std::string failure =
            "SERI/Error/Default> Failed to read in SimpleCollection Longs: " + std::to_string(c.kept.size()) + " of " +
            std::to_string(c.announced) + " elements";
        // Counting equal lines checks that the failure is reported once and not per missing
        // element, and that the negative count reports none.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), failure), c.traced ? 1 : 0);
    }
}

TEST(CComplexCollection, UnknownTypeNameStopsTheReadAndKeepsTheElementsBeforeIt)
{
    LeafOwner owner;
    SERI::CComplexCollection<Leaves> attribute("Leaves", &owner.leaves, &testFactory());
    // The two elements after the unknown one are well formed. They show that the read really
    // stops: had it gone on, the CBranch would have been kept as a second leaf.
    TokenReader reader(join({{"collection Leaves 4"},
                             element("CLeaf", 1, "one"),
                             element("CUnknown", 2, "two"),
                             element("COther", 3, "three"),
                             element("CBranch", 4, "four"),
                             {"end Leaves"}}));
    // Taken just before the read, so the difference afterwards counts only objects the read
    // created and left alive.
    const int before = liveObjects();
    TraceCapture trace(TraceController::console);
    reader.streamCollection(attribute);

    // An unknown type name is a format error of the input, so the read stops at the second element.
    EXPECT_EQ(reader.getStatus(), SERI::kStreamFormatError);
    // ASSERT instead of EXPECT, because indexing an empty vector on the next line would be
    // undefined.
    ASSERT_EQ(owner.leaves.size(), 1u);
    EXPECT_EQ(owner.leaves[0]->value, 1);
    // The announced 4 has been replaced by the number of elements held.
    EXPECT_EQ(attribute.getCount(), 1);
    EXPECT_EQ(liveObjects(), before + 1);
    // Two reports are expected in this order: the stream names the element at which the format
    // broke, then the collection reports that its read ended early.
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                                 "SERI/Warning/Default> Element : BadFormat Error during streaming at position 10",
                                 "SERI/Error/Default> Failed to read in ComplextCollection Leaves"}));
}

TEST(CComplexCollection, ElementOfAnotherClassIsReadInFullAndDropped)
{
    LeafOwner owner;
    SERI::CComplexCollection<Leaves> attribute("Leaves", &owner.leaves, &testFactory());
    // The factory can create COther, but the object is no CLeaf and cannot go into the vector. Its
    // tokens still have to be consumed up to "end Element", or the CBranch after it would be read
    // from the wrong place.
    TokenReader reader(join({{"collection Leaves 3"},
                             element("COther", 3, "three"),
                             element("CBranch", 4, "four"),
                             element("CLeaf", 5, "five"),
                             {"end Leaves"}}));
    const int before = liveObjects();
    TraceCapture trace(TraceController::console);
    reader.streamCollection(attribute);

    EXPECT_EQ(reader.getStatus(), SERI::kStreamGood) << "the stream stays in step";
    ASSERT_EQ(owner.leaves.size(), 2u);
    // The name proves that an object of the derived class was created and stored, not a plain
    // CLeaf.
    EXPECT_STREQ(owner.leaves[0]->getName(), "CBranch");
    EXPECT_EQ(owner.leaves[1]->value, 5);
    // Three were announced and one was dropped, so the count falls to 2 while the stream status
    // stays good.
    EXPECT_EQ(attribute.getCount(), 2);
    EXPECT_EQ(liveObjects(), before + 2) << "the dropped element was deleted";
    EXPECT_EQ(trace.lines(),
              std::vector<std::string>{"SERI/Error/Default> Failed to read a ComplexCollection-Item of Leaves"});
}

TEST(CComplexCollection, InputEndingInsideTheCollectionKeepsTheCompleteElements)
{
    LeafOwner owner;
    SERI::CComplexCollection<Leaves> attribute("Leaves", &owner.leaves, &testFactory());
    // Three elements are announced, but the input holds one complete element and part of another,
    // with no closing token for the collection.
    Tokens input = join({{"collection Leaves 3"}, element("CLeaf", 1, "one"), element("CLeaf", 2, "two")});
    input.resize(input.size() - 3); // the second element breaks off after its value
    TokenReader reader(input);
    const int before = liveObjects();
    TraceCapture trace(TraceController::console);
    reader.streamCollection(attribute);

    // Running out of input gives a different status from an unknown type name, which is a format
    // error.
    EXPECT_EQ(reader.getStatus(), SERI::kStreamReadWriteError);
    ASSERT_EQ(owner.leaves.size(), 1u);
    EXPECT_EQ(owner.leaves[0]->value, 1);
    EXPECT_EQ(liveObjects(), before + 1) << "the half-read element was deleted";
    std::vector<std::string> lines = trace.lines();
    ASSERT_FALSE(lines.empty());
    // Only the last line is compared, as the stream may report the break itself before the
    // collection does.
    EXPECT_EQ(lines.back(), "SERI/Error/Default> Failed to read in ComplextCollection Leaves");
}

TEST(CComplexCollection, CollectionEndingWithTheInputIsNoFailure)
{
    LeafOwner owner;
    SERI::CComplexCollection<Leaves> attribute("Leaves", &owner.leaves, &testFactory());
    attribute.setCount(1);
    // The input stops right after the closing token of the only element. Since the announced 1 has
    // been reached, the end of input must not be taken for a failed read.
    TokenReader reader(element("CLeaf", 1, "one"));
    TraceCapture trace(TraceController::console);
    attribute.readFrom(reader);
    EXPECT_EQ(owner.leaves.size(), 1u);
    EXPECT_TRUE(trace.lines().empty());
}

TEST(CComplexCollectionDeathTest, ReadingIntoAVectorThatIsNotEmptyStopsTheProgram)
{
    LeafOwner owner;
    // Unlike a simple collection, which replaces old values, this one refuses to read over
    // elements it holds. The owner still deletes this leaf in the parent process.
    owner.leaves.push_back(new CLeaf);
    SERI::CComplexCollection<Leaves> attribute("Leaves", &owner.leaves, &testFactory());
    // The input is empty, so the exit cannot come from anything read: the check concerns the
    // vector alone.
    TokenReader reader(Tokens{});
    // The statement runs in a child process, which must end with the assertion exit code and name
    // the header in its error output.
    EXPECT_EXIT(attribute.readFrom(reader), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "CComplexCollection\\.h");
}

TEST(CComplexMap, ReadingDeletesTheValuesHeldAndKeepsTheFirstOfTwoEqualKeys)
{
    LeafOwner owner;
    owner.map = {{"old", new CLeaf(1, "old")}};
    SERI::CComplexMap<LeafMap> attribute("Map", &owner.map, &testFactory());
    // The key "a" comes twice with different values, 1 and 3, so the value left in the map tells
    // which of the two entries won.
    TokenReader reader(join({{"collection Map 3"},
                             mapEntry("a", "CLeaf", 1),
                             mapEntry("b", "CBranch", 2),
                             mapEntry("a", "CLeaf", 3),
                             {"end Map"}}));
    // The old leaf is already included here. The read deletes it (-1), keeps "a" and "b" (+2), and
    // creates and deletes the second "a" (0), which leaves one more than before.
    const int before = liveObjects();
    reader.streamCollection(attribute);

    EXPECT_EQ(reader.getStatus(), SERI::kStreamGood);
    ASSERT_EQ(owner.map.size(), 2u);
    EXPECT_EQ(owner.map.at("a")->value, 1);
    EXPECT_STREQ(owner.map.at("b")->getName(), "CBranch");
    EXPECT_EQ(liveObjects(), before + 1) << "old value and second 'a' deleted, two kept";
    // As many objects are closed as contexts were opened, also for the entry whose value was
    // thrown away.
    EXPECT_EQ(reader.contexts, reader.endObjects);
}

TEST(CComplexMap, MapOfUniquePointersIsReadAndWrittenAsTheMapOfRawPointers)
{
    using OwnedMap = std::map<std::string, std::unique_ptr<CLeaf>>;
    // The map owns its values, so no LeafOwner is needed, and the leaf counts must still match
    // those of the raw pointer map.
    OwnedMap map;
    map["old"] = std::make_unique<CLeaf>(1, "old");
    SERI::CComplexMap<OwnedMap> attribute("Map", &map, &testFactory());
    TokenReader reader(join({{"collection Map 3"},
                             mapEntry("a", "CLeaf", 1),
                             mapEntry("b", "CBranch", 2),
                             mapEntry("a", "CLeaf", 3),
                             {"end Map"}}));
    const int before = liveObjects();
    reader.streamCollection(attribute);
    EXPECT_EQ(reader.getStatus(), SERI::kStreamGood);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("a")->value, 1);
    EXPECT_STREQ(map.at("b")->getName(), "CBranch");
    EXPECT_EQ(liveObjects(), before + 1) << "old value and second 'a' deleted, two kept";

    TokenWriter writer;
    // A fresh attribute over the same map takes its count from the contents, so the output
    // announces 2 entries although the input announced 3.
    SERI::CComplexMap<OwnedMap> written("Map", &map, &testFactory());
    writer.streamCollection(written);
    EXPECT_EQ(writer.tokens,
              join({{"collection Map 2"}, mapEntry("a", "CLeaf", 1), mapEntry("b", "CBranch", 2), {"end Map"}}));
}

TEST(CComplexMap, EntryWithoutAValueOfTheMapsClassIsAFormatError)
{
    struct Case {
        const char* name;
        Tokens entry;
    };
    // Both entries carry a readable key, so the fault lies in the value alone. A collection would
    // drop the object of another class and read on; a map treats it as a format error.
    const Case cases[] = {
        {"other class", mapEntry("b", "COther", 2)},
        {"no value", {"simple Key", "string b", "end Key", "complex Value NULL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeafOwner owner;
        SERI::CComplexMap<LeafMap> attribute("Map", &owner.map, &testFactory());
        // A valid entry "c" follows the bad one. It would show up in the map if the read went on.
        TokenReader reader(join({{"collection Map 3"}, mapEntry("a", "CLeaf", 1), c.entry, mapEntry("c", "CLeaf", 3)}));
        const int before = liveObjects();
        TraceCapture trace(TraceController::console);
        reader.streamCollection(attribute);

        EXPECT_EQ(reader.getStatus(), SERI::kStreamFormatError);
        ASSERT_EQ(owner.map.size(), 1u) << "the read stops at the bad entry";
        EXPECT_EQ(owner.map.count("a"), 1u);
        // Only the leaf of "a" remains; the COther created in the first case has been deleted
        // again.
        EXPECT_EQ(liveObjects(), before + 1);
        std::vector<std::string> lines = trace.lines();
        ASSERT_FALSE(lines.empty());
        // rfind with start position 0 tests for a prefix. The rest of the line depends on the case
        // and is left unchecked.
        EXPECT_EQ(lines[0].rfind("SERI/Error/Default> Failed to read a ComplexMap-Entry of Map: ", 0), 0u) << lines[0];
        // The contexts have to be closed on the error path too, or the two counts would differ.
        EXPECT_EQ(reader.contexts, reader.endObjects);
    }
}

TEST(CComplexMap, WritesEntriesInKeyOrderAsKeyAndValue)
{
    LeafOwner owner;
    // Listed with "b" first, so the order in the output comes from the map and not from this list.
    owner.map = {{"b", new CLeaf(2, "b")}, {"a", new CLeaf(1, "a")}};
    SERI::CComplexMap<LeafMap> attribute("Map", &owner.map, &testFactory());
    TokenWriter writer;
    writer.streamCollection(attribute);
    Tokens expected = join({{"collection Map 2"}, mapEntry("a", "CLeaf", 1), mapEntry("b", "CLeaf", 2), {"end Map"}});
    EXPECT_EQ(writer.tokens, expected);
    EXPECT_EQ(writer.endObjects, 2 + 2) << "one per entry and one per value object";
}

TEST(CSimpleMap, SmartMapEntriesGoOutInTableOrderAndComeBackAsPairs)
{
    PDU::CSmartMap<float, float> table;
    // The larger key goes in first and also comes out first below: this map keeps the order of
    // insertion, where a std::map would put 1 before 2. The values are exact in binary, so they
    // can be compared with ==.
    table.insert(2.0f, 0.5f);
    table.insert(1.0f, 0.25f);
    SERI::CSimpleMap<PDU::CSmartMap<float, float>> attribute("Table", &table);
    TokenWriter writer;
    writer.streamCollection(attribute);
    EXPECT_EQ(writer.tokens, (Tokens{"collection Table 2", "simple Key", "float 2", "end Key", "simple Value",
                                     "float 0.5", "end Value", "simple Key", "float 1", "end Key", "simple Value",
                                     "float 0.25", "end Value", "end Table"}));

    PDU::CSmartMap<float, float> copy;
    // An old entry that the read must remove; otherwise the comparison with the table below would
    // fail.
    copy.insert(9.0f, 9.0f);
    SERI::CSimpleMap<PDU::CSmartMap<float, float>> copyAttribute("Table", &copy);
    // Feeding the written tokens back checks that reader and writer agree on the framing of keys
    // and values.
    TokenReader reader(writer.tokens);
    reader.streamCollection(copyAttribute);
    EXPECT_EQ(reader.getStatus(), SERI::kStreamGood);
    // The form with four iterators also compares the lengths, so a missing or extra entry is
    // noticed.
    EXPECT_TRUE(std::equal(table.begin(), table.end(), copy.begin(), copy.end()));
    // 1.4 lies 0.4 from key 1 and 0.6 from key 2, so the entry of key 1 with value 0.25 is found.
    EXPECT_EQ(copy.findNearest(1.4f)->second, 0.25f);
}

TEST(CSimpleMap, EntryThatFailsToReadIsLeftOut)
{
    std::map<std::int32_t, double> map = {{5, 5.0}};
    SERI::CSimpleMap<std::map<std::int32_t, double>> attribute("Map", &map);
    attribute.setCount(2);
    // The second entry has a good key but "simple Nothing" where its value should begin. Key 2
    // must not reach the map with a default value.
    TokenReader reader({"simple Key", "long 1", "end Key", "simple Value", "double 1.5", "end Value", "simple Key",
                        "long 2", "end Key", "simple Nothing"});
    TraceCapture trace(TraceController::console);
    attribute.readFrom(reader);
    EXPECT_EQ(reader.getStatus(), SERI::kStreamFormatError);
    // The old entry 5 is gone and the complete entry stays, so the count drops from 2 to 1.
    EXPECT_EQ(map, (std::map<std::int32_t, double>{{1, 1.5}}));
    EXPECT_EQ(attribute.getCount(), 1);
    EXPECT_EQ(reader.contexts, reader.endObjects);
}

TEST(MapAttributes, ContextOfKindTwoFramesEveryEntry)
{
    std::map<std::int32_t, double> plain = {{1, 0.5}};
    LeafOwner owner;
    owner.map = {{"a", new CLeaf(1, "a")}};
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        // The second argument sets the kind of the context; the loop shows that 0 and 1 add no
        // frame.
        TokenWriter writer(nullptr, kind);
        SERI::CSimpleMap<std::map<std::int32_t, double>> simple("Plain", &plain);
        SERI::CComplexMap<LeafMap> complex("Objects", &owner.map, &testFactory());
        // The collections go through the context here, not through streamCollection of the writer
        // as in the other tests.
        writer.getContext().addCollection(simple);
        writer.getContext().addCollection(complex);
        const auto frames = std::count(writer.tokens.begin(), writer.tokens.end(), "raw <e>");
        const auto ends = std::count(writer.tokens.begin(), writer.tokens.end(), "raw </e>\r\n");
        // Each of the two maps has one entry, so kind 2 gives one frame for the simple map and one
        // for the complex map.
        EXPECT_EQ(frames, kind == 2 ? 2 : 0);
        EXPECT_EQ(ends, frames);
        if (kind == 2) {
            // The frame opens at index 1. The three tokens of the key and the three of the value
            // fill 2 to 7, so the frame closes at index 8.
            EXPECT_EQ(writer.tokens[1], "raw <e>");
            EXPECT_EQ(writer.tokens[8], "raw </e>\r\n");
        }
    }
}

} // namespace
