// One serialize declaration serves writing and reading: an object written by a streamer and
// read back by the reader of the same form equals the original, for every kind of member.
#include "framework/BTI/CByteArray.h"
#include "serialisation/PDU/CSmartMap.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/CObj2StringStreamer.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CString2ObjStreamer.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CSimpleMap.h"
#include "serialisation/SERI/CSimpleOptionalAttribute.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using seritest::CBranch;
using seritest::CLeaf;
using seritest::TokenReader;
using seritest::Tokens;
using seritest::TokenWriter;

// A class with a member of every kind a declaration can name.
class CEveryKind : public SERI::IComplexType {
public:
    // A default-built object is what the fresh rounds write, so the member initialisers at the end
    // of the class double as their expected values.
    CEveryKind() = default;
    // The destructor deletes what the raw pointers hold, so a member-wise copy would delete each
    // leaf twice.
    CEveryKind(const CEveryKind&) = delete;
    ~CEveryKind() override
    {
        // Null is fine here and stands for "no object". ownedLeaf is missing from this list
        // because its unique_ptr frees it.
        delete dynamicLeaf;
        for (CLeaf* leaf : leaves) {
            delete leaf;
        }
        for (auto& entry : leavesByName) {
            delete entry.second;
        }
        for (auto& entry : leavesById) {
            delete entry.second;
        }
    }

    const char* getName() const override { return "CEveryKind"; }
    // Runs for both directions. It wraps the address of a member and hands that to the context,
    // which either writes from the member or stores into it. The order of the calls is the order
    // of the data, so moving a line changes the written form, and a token list made earlier would
    // fail to read with a format error.
    void serialize(SERI::ISerContext& context) override
    {
        ++serializeCalls;
        SERI::addSimple(context, "Flag", flag);
        SERI::addSimple(context, "Short", s16);
        SERI::addSimple(context, "UShort", u16);
        SERI::addSimple(context, "Long", s32);
        SERI::addSimple(context, "ULong", u32);
        SERI::addSimple(context, "Float", f);
        SERI::addSimple(context, "Double", d);
        SERI::addSimple(context, "Text", text);
        SERI::addSimple(context, "Bytes", bytes);
        // The defaults given here (7, "none", 0.5f, true) must match the initialisers of the four
        // members. If they drift apart, a fresh object starts writing optional members, and the
        // test that counts their tokens as 0 fails.
        SERI::addOptional(context, "OptLong", optLong, 7);
        SERI::addOptional(context, "OptText", optText, "none");
        SERI::addOptional(context, "OptFloat", optFloat, 0.5f);
        SERI::addOptional(context, "OptFlag", optFlag, true);

        // Takes the address of the object itself and no factory: the member exists for as long as
        // its owner, so reading fills it in place and cannot set it to null.
        SERI::CComplexAttribute embeddedAttribute("Embedded", &embedded);
        context.addComplex(embeddedAttribute);
        // Takes the address of the pointer plus a factory, because reading may have to delete the
        // object held, create one of the type named in the input, or leave null. The next
        // attribute does the same through a unique_ptr.
        SERI::CComplexAttribute dynamicAttribute("Dynamic", &dynamicLeaf, &seritest::testFactory());
        context.addComplex(dynamicAttribute);
        SERI::CComplexAttribute ownedAttribute("Owned", &ownedLeaf, &seritest::testFactory());
        context.addComplex(ownedAttribute);

        SERI::CSimpleCollection<std::vector<std::string>> namesAttribute("Names", &names);
        context.addCollection(namesAttribute);
        SERI::CSimpleCollection<std::vector<double>> doublesAttribute("Doubles", &doubles);
        context.addCollection(doublesAttribute);
        SERI::CSimpleCollection<std::vector<std::uint32_t>> ulongsAttribute("ULongs", &ulongs);
        context.addCollection(ulongsAttribute);
        SERI::CSimpleCollection<std::vector<std::int32_t>> longsAttribute("Longs", &longs);
        context.addCollection(longsAttribute);
        // A deque in place of a vector shows that the collection attribute is not tied to one
        // container type.
        SERI::CSimpleCollection<std::deque<std::uint16_t>> wordsAttribute("Words", &words);
        context.addCollection(wordsAttribute);

        // Maps also go through addCollection, so they get the same frame with a count in front as
        // the lists above.
        SERI::CSimpleMap<PDU::CSmartMap<float, float>> tableAttribute("Table", &table);
        context.addCollection(tableAttribute);
        SERI::CSimpleMap<std::map<std::int32_t, double>> ordinaryAttribute("Ordinary", &ordinary);
        context.addCollection(ordinaryAttribute);

        SERI::CComplexCollection<std::vector<CLeaf*>> leavesAttribute("Leaves", &leaves, &seritest::testFactory());
        context.addCollection(leavesAttribute);
        SERI::CComplexMap<std::map<std::string, CLeaf*>> byNameAttribute("ByName", &leavesByName,
                                                                         &seritest::testFactory());
        context.addCollection(byNameAttribute);
        SERI::CComplexMap<std::map<std::uint16_t, CLeaf*>> byIdAttribute("ById", &leavesById, &seritest::testFactory());
        context.addCollection(byIdAttribute);
    }
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }
    // Unlike CLeaf, this class stores the version it is given, which lets the tests see whether a
    // form carries it.
    std::int32_t getVersion() const override { return version; }
    void setVersion(std::int32_t v) override { version = v; }

    // Filled with values that differ from a fresh object's everywhere.
    void fill()
    {
        // Expects a fresh object: the raw pointers and pointer containers below are overwritten
        // without deleting what they held, so a second call would leak.
        flag = true;
        s16 = -32768;
        u16 = 65535;
        s32 = std::numeric_limits<std::int32_t>::min();
        // Above 2147483647, the largest signed 32-bit value, so a path that passes it through a
        // signed number with limits would change it.
        u32 = 4000000000u;
        f = 1.1f;
        // Has no finite binary or decimal form, so it comes back equal only from a form that keeps
        // full double precision.
        d = -2.0 / 3.0;
        // Spaces, quotes and a backslash are the characters a text form is likely to use as its
        // own delimiters, so they must survive as data.
        text = "with spaces, \"quotes\" and \\";
        bytes.setSize(3);
        // A zero byte comes first, so code that treats the array as a C string would see it as
        // empty; 0xFF covers the sign bit.
        bytes.getData()[0] = 0x00;
        bytes.getData()[1] = 0x7F;
        bytes.getData()[2] = 0xFF;
        optLong = -1;
        optText = "set";
        optFloat = 0.25f;
        optFlag = false;
        embedded.value = 5;
        embedded.label = "embedded";
        // A derived object behind a CLeaf pointer: reading must create it from the type name in
        // the input, not from the static type of the member.
        dynamicLeaf = new CBranch;
        dynamicLeaf->value = 6;
        ownedLeaf = std::make_unique<CLeaf>(7, "owned");
        // The empty string in the middle must still count as an element, or the list would come
        // back with two entries instead of three.
        names = {"a", "", "c d"};
        doubles = {0.1, -1e300};
        ulongs = {0, 4294967295u};
        longs = {-5};
        words = {1, 65535};
        // The higher key goes in first. expectEqual walks both tables in iteration order, so the
        // copy has to iterate in the same order as the original.
        table.insert(2.0f, 20.5f);
        table.insert(1.0f, 10.25f);
        ordinary = {{-1, 0.5}, {3, 1.5}};
        leaves = {new CLeaf(1, "one"), new CBranch, new CLeaf(3, "three")};
        leavesByName = {{"x", new CLeaf(10, "ten")}, {"y", new CBranch}};
        leavesById = {{9, new CLeaf(9, "nine")}};
        id = 42;
        version = 3;
    }

    bool flag = false;
    std::int16_t s16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t s32 = 0;
    std::uint32_t u32 = 0;
    float f = 0.0f;
    double d = 0.0;
    std::string text;
    BTI::CByteArray bytes;
    std::int32_t optLong = 7;
    std::string optText = "none";
    float optFloat = 0.5f;
    bool optFlag = true;
    CLeaf embedded;
    CLeaf* dynamicLeaf = nullptr;
    std::unique_ptr<CLeaf> ownedLeaf;
    std::vector<std::string> names;
    std::vector<double> doubles;
    std::vector<std::uint32_t> ulongs;
    std::vector<std::int32_t> longs;
    std::deque<std::uint16_t> words;
    PDU::CSmartMap<float, float> table;
    std::map<std::int32_t, double> ordinary;
    std::vector<CLeaf*> leaves;
    std::map<std::string, CLeaf*> leavesByName;
    std::map<std::uint16_t, CLeaf*> leavesById;
    std::uint16_t id = 0;
    std::int32_t version = 0;
    int serializeCalls = 0;
};

// Compares the objects, not the addresses, since a copy has leaves of its own. Two nulls are
// equal; one null is a difference and is settled before anything is dereferenced.
bool samePointee(const CLeaf* a, const CLeaf* b)
{
    return (a == nullptr && b == nullptr) || (a != nullptr && b != nullptr && *a == *b);
}

// The maps hold pointers, so their own == would compare addresses and fail for a correct copy.
template <class M>
bool sameLeafMaps(const M& a, const M& b)
{
    // Must come before the loop, which tests the end of a alone; with a shorter b, j would run
    // past its end.
    if (a.size() != b.size()) {
        return false;
    }
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || !samePointee(i->second, j->second)) {
            return false;
        }
    }
    return true;
}

// Leaves out id and version, as not each form keeps the version; callers check those themselves.
void expectEqual(const CEveryKind& a, const CEveryKind& b)
{
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.s16, b.s16);
    EXPECT_EQ(a.u16, b.u16);
    EXPECT_EQ(a.s32, b.s32);
    EXPECT_EQ(a.u32, b.u32);
    EXPECT_EQ(a.f, b.f);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.text, b.text);
    // Compared as hex text, so a failure prints readable bytes.
    EXPECT_EQ(seritest::hexOf(a.bytes), seritest::hexOf(b.bytes));
    EXPECT_EQ(a.optLong, b.optLong);
    EXPECT_EQ(a.optText, b.optText);
    EXPECT_EQ(a.optFloat, b.optFloat);
    EXPECT_EQ(a.optFlag, b.optFlag);
    EXPECT_EQ(a.embedded, b.embedded);
    EXPECT_TRUE(samePointee(a.dynamicLeaf, b.dynamicLeaf));
    EXPECT_TRUE(samePointee(a.ownedLeaf.get(), b.ownedLeaf.get()));
    EXPECT_EQ(a.names, b.names);
    EXPECT_EQ(a.doubles, b.doubles);
    EXPECT_EQ(a.ulongs, b.ulongs);
    EXPECT_EQ(a.longs, b.longs);
    EXPECT_EQ(a.words, b.words);
    // The overload with both end iterators also reports a difference in length.
    EXPECT_TRUE(std::equal(a.table.begin(), a.table.end(), b.table.begin(), b.table.end()));
    EXPECT_EQ(a.ordinary, b.ordinary);
    // ASSERT, as the loop indexes both vectors with the same i. It leaves this function but not
    // the calling test, which carries on with its next line.
    ASSERT_EQ(a.leaves.size(), b.leaves.size());
    for (std::size_t i = 0; i < a.leaves.size(); ++i) {
        EXPECT_TRUE(samePointee(a.leaves[i], b.leaves[i])) << i;
    }
    EXPECT_TRUE(sameLeafMaps(a.leavesByName, b.leavesByName));
    EXPECT_TRUE(sameLeafMaps(a.leavesById, b.leavesById));
}

// Filled as fill() does, but with its collection of objects emptied: a reader fills an object whose
// collections of objects the owner emptied first.
void fillEmptyingTheCollectionOfObjects(CEveryKind& object)
{
    object.fill();
    // The vector holds plain pointers, so clear() alone would leak the leaves. The two maps stay
    // filled: reading itself has to replace their entries, or expectEqual fails against an
    // original with empty maps.
    for (CLeaf* leaf : object.leaves) {
        delete leaf;
    }
    object.leaves.clear();
}

// The object is not const because serialize(), which also serves reading, may change its members.
// Each call adds one to serializeCalls.
Tokens writeTopLevel(CEveryKind& object)
{
    TokenWriter writer;
    writer.streamComplexType(object);
    EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
    return writer.tokens;
}

TEST(RoundTrip, EveryKindOfMemberReadsBackEqualThroughTheSameDeclaration)
{
    CEveryKind original;
    original.fill();
    Tokens tokens = writeTopLevel(original);
    EXPECT_EQ(original.serializeCalls, 1);

    CEveryKind copy;
    TokenReader reader(tokens);
    reader.streamComplexType(copy);
    EXPECT_EQ(reader.getStatus(), SERI::kStreamGood);
    // isGood() of the token reader also needs an unread token, so after a good status false means
    // that the input was used up exactly.
    EXPECT_FALSE(reader.isGood()) << "input left over";
    EXPECT_EQ(copy.serializeCalls, 1);
    expectEqual(original, copy);
    EXPECT_EQ(copy.id, 42);
    EXPECT_EQ(copy.version, 3);
    // Checks the dynamic type separately, as samePointee compares through CLeaf references. The
    // name shows that the factory built the class named in the input.
    EXPECT_STREQ(copy.dynamicLeaf->getName(), "CBranch");
    // Every scope that reading opened was closed: the object, nested objects and map entries.
    EXPECT_EQ(reader.contexts, reader.endObjects);

    // And the copy writes exactly what the original wrote.
    EXPECT_EQ(writeTopLevel(copy), tokens);
}

// Reads into a filled object on purpose: a fresh one would equal the original even if reading did
// nothing for nulls and empty containers.
TEST(RoundTrip, FreshObjectWithDefaultsNullsAndEmptyContainersReadsBackEqual)
{
    CEveryKind original;
    Tokens tokens = writeTopLevel(original);

    // Optional members at their defaults are left out; null members and empty containers keep
    // their frames, with a count of 0.
    for (const char* absent : {"simple OptLong", "simple OptText", "simple OptFloat", "simple OptFlag"}) {
        EXPECT_EQ(std::count(tokens.begin(), tokens.end(), absent), 0) << absent;
    }
    for (const char* present : {"complex Dynamic NULL", "complex Owned NULL", "collection Names 0",
                                "collection Table 0", "collection Leaves 0", "collection ByName 0"}) {
        // Whole tokens are compared, so "complex Dynamic NULL" must appear exactly once and with
        // nothing after it.
        EXPECT_EQ(std::count(tokens.begin(), tokens.end(), present), 1) << present;
    }

    CEveryKind copy;
    fillEmptyingTheCollectionOfObjects(copy);
    TokenReader reader(tokens);
    reader.streamComplexType(copy);
    ASSERT_EQ(reader.getStatus(), SERI::kStreamGood);
    // Absent from the input: the token reader leaves such members as they are.
    EXPECT_EQ(copy.optLong, -1);
    EXPECT_EQ(copy.optText, "set");
    // The four members are put back to their defaults by hand, because the input said nothing
    // about them and expectEqual would otherwise report -1 against 7.
    copy.optLong = 7;
    copy.optText = "none";
    copy.optFloat = 0.5f;
    copy.optFlag = true;
    expectEqual(original, copy);
    EXPECT_EQ(copy.dynamicLeaf, nullptr) << "NULL in the input deletes the object held";
    EXPECT_EQ(copy.ownedLeaf, nullptr);
}

// The forms that write an object and read it back: the writer and reader of each with their
// buffers, whether the form is text (which keeps six digits after the point) and whether it keeps
// the object's version.
struct BinaryForm {
    using WriteBuffer = SERI::CBinaryBufferWriter;
    using Writer = SERI::CObj2ByteStream;
    using ReadBuffer = SERI::CBinaryBufferReader;
    using Reader = SERI::CByteStream2Obj;
    static constexpr const char* kName = "BinaryForm";
    static constexpr bool kText = false;
    static constexpr bool kKeepsVersion = true;
};
struct NameValueForm {
    using WriteBuffer = SERI::CStringBufferWriter;
    using Writer = SERI::CObj2StringStreamer;
    using ReadBuffer = SERI::CStringBufferReader;
    using Reader = SERI::CString2ObjStreamer;
    static constexpr const char* kName = "NameValueForm";
    static constexpr bool kText = true;
    // The typed test skips its version check for this form; the id is still compared.
    static constexpr bool kKeepsVersion = false;
};
struct XmlDialect {
    using WriteBuffer = SERI::CStringBufferWriter;
    using Writer = SERI::CObj2XMLStreamer;
    using ReadBuffer = SERI::CStringBufferReader;
    using Reader = SERI::CXML2ObjStreamer;
    static constexpr const char* kName = "XmlDialect";
    static constexpr bool kText = true;
    static constexpr bool kKeepsVersion = true;
};

// GoogleTest calls GetName with the index of the type; returning kName gives the test suites
// readable names in place of numbers.
struct FormName {
    template <class Form>
    static std::string GetName(int)
    {
        return Form::kName;
    }
};

template <class Form>
class RoundTripThrough : public ::testing::Test {
};
using Forms = ::testing::Types<BinaryForm, NameValueForm, XmlDialect>;
// The body below is instantiated once per entry of Forms, so a new form needs just a traits struct
// and a place in that list.
TYPED_TEST_SUITE(RoundTripThrough, Forms, FormName);

TYPED_TEST(RoundTripThrough, EveryKindOfMemberReadsBack)
{
    using Form = TypeParam;
    for (bool filled : {true, false}) {
        SCOPED_TRACE(filled ? "filled" : "fresh");
        CEveryKind original;
        if (filled) {
            original.fill();
            // -2/3 would come back from six digits as -0.666667, which is a different double.
            // -0.625 is -5/8, exact in binary and in three decimals.
            if (Form::kText) {
                original.d = -0.625; // six digits after the point keep it
            }
        }
        std::string written;
        {
            // The inner block destroys the writer and then its buffer before written is read. The
            // buffer is declared first because the writer holds its address.
            typename Form::WriteBuffer typed(written);
            typename Form::Writer writer(&typed, nullptr);
            writer.streamComplexType(original);
            ASSERT_EQ(writer.getStatus(), SERI::kStreamGood);
        }
        // The copy differs everywhere; optional members missing from a text take their default.
        CEveryKind copy;
        fillEmptyingTheCollectionOfObjects(copy);
        typename Form::ReadBuffer typed(written.data(), static_cast<std::int32_t>(written.size()));
        typename Form::Reader reader(&typed, nullptr);
        reader.streamComplexType(copy);
        // The text is added to the failure message for the text forms; binary output would not be
        // readable there.
        EXPECT_EQ(reader.getStatus(), SERI::kStreamGood) << (Form::kText ? written : std::string());
        // A good status alone would not show trailing bytes, so the binary reader must also end at
        // the exact size written.
        if (!Form::kText) {
            EXPECT_EQ(typed.getCurrentPos(), static_cast<std::int32_t>(written.size())) << "every byte read";
        }
        expectEqual(original, copy);
        // The fresh round is the telling one: fill() gave the copy id 42 and version 3, and both
        // must become the original's 0.
        EXPECT_EQ(copy.id, original.id);
        if (Form::kKeepsVersion) {
            EXPECT_EQ(copy.version, original.version);
        }
    }
}

// The float after 0.5 is about 0.50000006. Six digits would print both as 0.500000, so the default
// check has to compare exactly; a tolerance would drop the value from the output.
TEST(RoundTrip, OptionalFloatOneStepFromItsDefaultIsWritten)
{
    float member = std::nextafter(0.5f, 1.0f);
    SERI::CSimpleOptionalAttribute<float> attribute("F", &member, 0.5f);
    EXPECT_FALSE(attribute.isDefaultValue());
    member = 0.5f;
    // The attribute holds the member's address, so the same attribute gives a new answer once the
    // member changes.
    EXPECT_TRUE(attribute.isDefaultValue());
    EXPECT_FALSE(attribute.isMandatory());
}

// Calls readFrom directly, so the input is a bare value token without the "simple" and "end"
// frame.
TEST(RoundTrip, OptionalAttributeStoresItsDefaultBeforeItReads)
{
    std::int32_t member = 99;
    SERI::CSimpleOptionalAttribute<std::int32_t> attribute("N", &member, 3);
    TokenReader present({"long 12"});
    attribute.readFrom(present);
    EXPECT_EQ(member, 12);

    // The member holds 12 from the first read. Ending at 3 shows that the default was stored
    // before the failed read, which itself leaves its target alone.
    TokenReader empty(Tokens{});
    attribute.readFrom(empty);
    EXPECT_EQ(member, 3) << "a value that cannot be read leaves the default";
}

TEST(RoundTrip, ObjectWithoutVersionReportsZeroAndIgnoresAVersionInTheInput)
{
    CLeaf leaf;
    // The header gives id 5 and version 17. The reader passes both on, and CLeaf keeps the id but
    // goes on reporting version 0.
    TokenReader reader(seritest::join({{"object CLeaf 5 17"}, seritest::leafTokens(1, "x"), {"end CLeaf"}}));
    reader.streamComplexType(leaf);
    ASSERT_EQ(reader.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(leaf.getObjectId(), 5);
    EXPECT_EQ(leaf.getVersion(), 0);
    EXPECT_EQ(leaf.value, 1);
}

// Without a factory there is nothing to create, so the type name in the frame has no say and the
// existing object takes the values.
TEST(RoundTrip, EmbeddedObjectIsFilledWhateverTypeNameTheInputGives)
{
    CLeaf embedded(1, "old");
    SERI::CComplexAttribute attribute("Embedded", &embedded);
    TokenReader reader(
        seritest::join({{"complex Embedded CSomethingElse"}, seritest::leafTokens(8, "new"), {"end Embedded"}}));
    reader.readComplexAttribute(attribute);
    EXPECT_EQ(reader.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(embedded.value, 8);
    EXPECT_EQ(embedded.label, "new");
}

TEST(RoundTrip, NoObjectForAnEmbeddedMemberIsAFormatErrorOfTheInput)
{
    CLeaf embedded(1, "kept");
    SERI::CComplexAttribute attribute("Embedded", &embedded);
    // The false result is what the reader turns into the format error below; the old label shows
    // that the refusal left the object unchanged.
    EXPECT_FALSE(attribute.setNull());
    TokenReader reader({"complex Embedded NULL"});
    reader.readComplexAttribute(attribute);
    EXPECT_EQ(reader.getStatus(), SERI::kStreamFormatError);
    EXPECT_EQ(embedded.label, "kept");
}

} // namespace
