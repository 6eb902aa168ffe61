// The XMLENV writer and reader: the exact bytes of the document form, reading back what was
// written, and the reader's answers to documents that lack or garble what an object declares.
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include "framework/BTI/CByteArray.h"
#include "serialisation/PDU/CSmartMap.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CSimpleMap.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXMLENVParser.h"
#include "serialisation/SERI/IReference.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"
#include "serialisation/SERI/tests/TestObjects.h"
#include "serialisation/SERI/tests/TextIoTestSupport.h"
#include "serialisation/SERI/tests/XmlenvDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using seritest::CBranch;
using seritest::CLeaf;
using seritest::anyLineHas;
using seritest::elementCount;

// Cuts the text at each CR LF. A rest after the last pair is kept but marked, so a document whose
// final line lacks its terminator cannot equal an expected list: "a\r\nb" gives "a" and "b <no CR
// LF>". A lone LF does not split and stays inside its line.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start) + " <no CR LF>");
    }
    return lines;
}

// The object of the format's example: U holds a string S.
class CU : public SERI::IComplexType {
public:
    const char* getName() const override { return "U"; }
    void serialize(SERI::ISerContext& context) override { SERI::addSimple(context, "S", s); }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}
    std::string s;
};

// T holds A (unsigned short), the collection L of longs and the complex attribute M of class U;
// with extras, also D (double) and B (bool).
class CT : public SERI::IComplexType {
public:
    // The flag decides which members serialize() names, so the object that reads must be built
    // with the same flag as the one that wrote. Otherwise D and B are in the document but not
    // asked for, or asked for but not there.
    explicit CT(bool extras = false) : m_extras(extras) {}
    const char* getName() const override { return "T"; }
    void serialize(SERI::ISerContext& context) override
    {
        // The order of these calls is the order of the elements in the written document, which the
        // tests compare line by line. The same calls serve reading: the wrappers hold the address
        // of the member, and the streamer behind the context decides whether it is written or
        // filled.
        SERI::addSimple(context, "A", a);
        SERI::CSimpleCollection<std::vector<std::int32_t>> list("L", &l);
        context.addCollection(list);
        // No factory is given here, so the object M already exists and is filled in place. The
        // element must still name a class: a missing type or "NULL" makes the read fail with
        // "found no object for embedded CComplexAttribute".
        SERI::CComplexAttribute member("M", &m);
        context.addComplex(member);
        if (m_extras) {
            SERI::addSimple(context, "D", d);
            SERI::addSimple(context, "B", b);
        }
    }
    std::uint16_t getObjectId() const override { return id; }
    // Receives the number from the ID attribute of the element. Without that attribute the id
    // keeps its earlier value, which ValueTextsConvertAsTheRunTimeReadsThem checks with 99.
    void setObjectId(std::uint16_t objectId) override { id = objectId; }
    std::int32_t getVersion() const override { return version; }
    void setVersion(std::int32_t v) override { version = v; }

    std::uint16_t a = 0;
    std::vector<std::int32_t> l;
    CU m;
    double d = 0.0;
    bool b = false;
    std::uint16_t id = 0;
    std::int32_t version = 0;

private:
    bool m_extras;
};

CT exampleObject(bool extras = false)
{
    // d and b are set below whatever the flag says. Without extras they stay in the object but
    // never reach the document, because serialize() passes over them.
    CT t(extras);
    t.id = 7;
    t.a = 12;
    t.l = {1, -2};
    t.m.s = "abc";
    t.d = 1.5;
    t.b = true;
    return t;
}

// The object between the wrapper lines that the text file output writes.
template <class Object>
std::string writeDocument(Object& object, SERI::IStreamer::ReferenceList* references = nullptr)
{
    // The block below ends the streamer first and the writer after it, both before the text is
    // returned. The streamer holds a pointer to the writer, so this order of declaration must
    // stay.
    std::string text;
    {
        SERI::CStringBufferWriter writer(text);
        // The counts given to writeBytes leave out the terminating zero of the literal: "<root>"
        // and CR LF make 8 bytes, "</root>" and CR LF make 9. Whoever changes the wrapper must
        // change the count with it.
        writer.writeBytes(reinterpret_cast<const std::uint8_t*>("<root>\r\n"), 8);
        SERI::CObj2XMLENVStreamer streamer(&writer, references);
        streamer.streamComplexType(object);
        // Referred objects are written here, as further elements beside the first object. The call
        // therefore has to come before the closing wrapper line, and before the status check, so
        // that a failure in a referred object is noticed too.
        streamer.finishReferences();
        EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
        writer.writeBytes(reinterpret_cast<const std::uint8_t*>("</root>\r\n"), 9);
    }
    return text;
}

// Reads object from the document; answers the reader's status.
template <class Object>
std::int32_t readDocument(const std::string& document, Object& object,
                          SERI::IStreamer::ReferenceList* references = nullptr)
{
    // The reader is declared before the streamer that points to it, so it is destroyed after it.
    // The status is returned and not checked here because many callers expect the read to fail.
    seritest::TextReader reader(document);
    SERI::CXMLENV2ObjStreamer streamer(&reader, references);
    streamer.streamComplexType(object);
    streamer.finishReferences();
    return streamer.getStatus();
}

TEST(XmlenvStreamer, WritesTheDocumentFormExactly)
{
    // Numbers are written with a blank after them, strings without one: "<A>12 </A>" against
    // "<S>abc</S>". The embedded object carries its class name in the attribute v, while the
    // outermost object has its class name as the element name and its id in ID.
    CT t = exampleObject();
    const std::string document = writeDocument(t);
    const std::vector<std::string> expected = {
        "<root>", "<T ID=\"7\">", "<A>12 </A>", "<L>",  "<e>1 </e>", "<e>-2 </e>",
        "</L>",   "<M v=\"U\">",  "<S>abc</S>", "</M>", "</T>",      "</root>",
    };
    EXPECT_EQ(splitLines(document), expected);

    // A new CT starts with zeros and empty containers, so the values compared below can have come
    // from nowhere but the document.
    CT back;
    EXPECT_EQ(readDocument(document, back), SERI::kStreamGood);
    EXPECT_EQ(back.id, 7);
    EXPECT_EQ(back.a, 12);
    EXPECT_EQ(back.l, (std::vector<std::int32_t>{1, -2}));
    EXPECT_EQ(back.m.s, "abc");
}

TEST(XmlenvStreamer, WritesDoublesWithThreeExponentDigitsAndBoolsAsNumbers)
{
    CT t = exampleObject(true);
    const std::vector<std::string> lines = splitLines(writeDocument(t));
    ASSERT_EQ(lines.size(), 14u);
    // The usual "%e" form of 1.5 ends in "e+00". The document form has a third exponent digit, and
    // the reader has to accept it, which the second half of the test checks.
    EXPECT_EQ(lines[10], "<D>1.500000e+000 </D>");
    EXPECT_EQ(lines[11], "<B>1 </B>");

    CT back(true);
    EXPECT_EQ(readDocument(writeDocument(t), back), SERI::kStreamGood);
    EXPECT_EQ(back.d, 1.5);
    EXPECT_TRUE(back.b);
}

// A class with a member of every kind, holding values that the text form keeps exactly.
class CEveryExactKind : public SERI::IComplexType {
public:
    CEveryExactKind() = default;
    // The destructor deletes raw pointers, so a copy would delete the same leaves a second time.
    // Declaring this constructor also suppresses the implicit default one, which is why that is
    // spelled out above.
    CEveryExactKind(const CEveryExactKind&) = delete;
    ~CEveryExactKind() override
    {
        // Either pointer may still be null, which delete accepts. These members own their leaves
        // whether fill() created them or the reader did through the factory; ownedLeaf looks after
        // itself.
        delete dynamicLeaf;
        delete absentLeaf;
        for (CLeaf* leaf : leaves) {
            delete leaf;
        }
        for (auto& entry : leavesByName) {
            delete entry.second;
        }
    }

    const char* getName() const override { return "CEveryKind"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Flag", flag);
        SERI::addSimple(context, "Short", s16);
        SERI::addSimple(context, "UShort", u16);
        SERI::addSimple(context, "Long", s32);
        SERI::addSimple(context, "ULong", u32);
        SERI::addSimple(context, "Float", f);
        SERI::addSimple(context, "Double", d);
        SERI::addSimple(context, "Text", text);
        SERI::addSimple(context, "Empty", empty);
        SERI::addSimple(context, "Bytes", bytes);
        SERI::addSimple(context, "NoBytes", noBytes);
        // A value equal to the default is not written, and a missing element sets the member to
        // the default. With fill() OptLong is -1 and gets a line, while OptText stays "none" and
        // gets none. Both sides must therefore name the same default.
        SERI::addOptional(context, "OptLong", optLong, 7);
        SERI::addOptional(context, "OptText", optText, "none");

        SERI::CComplexAttribute embeddedAttribute("Embedded", &embedded);
        context.addComplex(embeddedAttribute);
        // Here the address of a pointer is passed together with a factory: the reader creates an
        // object of the class named in the element and stores it in the pointer. A null pointer
        // leaves no element, and a missing element reads back as null. The unique_ptr below goes
        // through the same attribute class.
        SERI::CComplexAttribute dynamicAttribute("Dynamic", &dynamicLeaf, &seritest::testFactory());
        context.addComplex(dynamicAttribute);
        SERI::CComplexAttribute absentAttribute("Absent", &absentLeaf, &seritest::testFactory());
        context.addComplex(absentAttribute);
        SERI::CComplexAttribute ownedAttribute("Owned", &ownedLeaf, &seritest::testFactory());
        context.addComplex(ownedAttribute);

        SERI::CSimpleCollection<std::vector<std::string>> namesAttribute("Names", &names);
        context.addCollection(namesAttribute);
        SERI::CSimpleCollection<std::vector<double>> doublesAttribute("Doubles", &doubles);
        context.addCollection(doublesAttribute);
        SERI::CSimpleCollection<std::deque<std::uint16_t>> wordsAttribute("Words", &words);
        context.addCollection(wordsAttribute);
        SERI::CSimpleCollection<std::vector<std::int32_t>> noneAttribute("None", &none);
        context.addCollection(noneAttribute);
        SERI::CSimpleCollection<std::vector<BTI::CByteArray>> blobsAttribute("Blobs", &blobs);
        context.addCollection(blobsAttribute);

        // Maps are handed over through addCollection as well. An item becomes one "e" element that
        // holds a Key and a Value.
        SERI::CSimpleMap<PDU::CSmartMap<float, float>> tableAttribute("Table", &table);
        context.addCollection(tableAttribute);
        SERI::CSimpleMap<std::map<std::int32_t, std::string>> ordinaryAttribute("Ordinary", &ordinary);
        context.addCollection(ordinaryAttribute);
        SERI::CComplexCollection<std::vector<CLeaf*>> leavesAttribute("Leaves", &leaves, &seritest::testFactory());
        context.addCollection(leavesAttribute);
        SERI::CComplexMap<std::map<std::string, CLeaf*>> byNameAttribute("ByName", &leavesByName,
                                                                         &seritest::testFactory());
        context.addCollection(byNameAttribute);
    }
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }

    // Expects a freshly made object, because the raw pointers are assigned without deleting what
    // they held before. The members it leaves alone, such as empty, noBytes, none, optText and
    // absentLeaf, cover the empty and default forms.
    void fill()
    {
        flag = true;
        s16 = -32768;
        u16 = 65535;
        // Written as a difference because 2147483648 does not fit a 32-bit int, so the smallest
        // value cannot be formed by negating a literal of that type.
        s32 = -2147483647 - 1;
        u32 = 4000000000u;
        // The text form has six digits after the point, so floating values must survive that
        // rounding to compare equal later. 1.1f becomes 1.100000 and converts back to the same
        // float, and -1e300 becomes -1.000000e+300. A value with more significant digits would not
        // come back exactly.
        f = 1.1f;
        d = -1e300;
        // Blanks at the end and quotes in the middle survive the round trip. Blanks at the front
        // or a pair of quotes around the text would not, as StringsKeepTheUnescapedForm shows.
        text = "with spaces, \"quotes\", \\ and trailing  ";
        // 100 bytes are one more than a multiple of three, so the Base64 text ends in padding. The
        // cast below keeps the low 8 bits: i = 7 gives 259 and is stored as 3. As 37 is odd, the
        // 100 bytes are all different.
        bytes.setSize(100);
        for (std::uint16_t i = 0; i < 100; ++i) {
            bytes.getData()[i] = static_cast<std::uint8_t>(i * 37);
        }
        optLong = -1;
        embedded.value = 5;
        embedded.label = "embedded";
        dynamicLeaf = new CBranch;
        dynamicLeaf->value = 6;
        ownedLeaf = std::make_unique<CLeaf>(7, "owned");
        names = {"a", "", "c d"};
        doubles = {0.5, -1e300, 1.25e-7};
        words = {1, 65535};
        // The first array stays empty and the second gets two bytes, of which one is set. The
        // expected text "/wA=" stands for FF 00, so the test also relies on setSize leaving the
        // other byte at zero.
        blobs.resize(2);
        blobs[1].setSize(2);
        blobs[1].getData()[0] = 0xFF;
        table.insert(2.0f, 20.5f);
        table.insert(1.0f, 10.25f);
        ordinary = {{-1, "minus"}, {3, "three"}};
        leaves = {new CLeaf(1, "one"), new CBranch, new CLeaf(3, "three")};
        leavesByName = {{"x", new CLeaf(10, "ten")}, {"y", new CBranch}};
        id = 42;
    }

    bool flag = false;
    std::int16_t s16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t s32 = 0;
    std::uint32_t u32 = 0;
    float f = 0.0f;
    double d = 0.0;
    std::string text;
    std::string empty;
    BTI::CByteArray bytes;
    BTI::CByteArray noBytes;
    std::int32_t optLong = 7;
    std::string optText = "none";
    CLeaf embedded;
    CLeaf* dynamicLeaf = nullptr;
    CLeaf* absentLeaf = nullptr;
    std::unique_ptr<CLeaf> ownedLeaf;
    std::vector<std::string> names;
    std::vector<double> doubles;
    std::deque<std::uint16_t> words;
    std::vector<std::int32_t> none;
    std::vector<BTI::CByteArray> blobs;
    PDU::CSmartMap<float, float> table;
    std::map<std::int32_t, std::string> ordinary;
    std::vector<CLeaf*> leaves;
    std::map<std::string, CLeaf*> leavesByName;
    std::uint16_t id = 0;
};

// Two null pointers count as equal, and one null pointer against an object does not, so no null is
// dereferenced. The class of a leaf is checked separately with dynamic_cast where a CBranch is
// expected.
bool sameLeaf(const CLeaf* a, const CLeaf* b)
{
    return (a == nullptr && b == nullptr) || (a != nullptr && b != nullptr && *a == *b);
}

TEST(XmlenvStreamer, EveryKindOfMemberReadsBack)
{
    CEveryExactKind original;
    original.fill();
    const std::string document = writeDocument(original);
    // Optional members at their defaults and the dynamic member without object leave no line.
    EXPECT_EQ(document.find("<OptText>"), std::string::npos);
    // Searched without the closing bracket, because an element for a dynamic member would go on
    // with its class name: "<Absent v=...". With ">" in the pattern the check would pass even if
    // the element were there.
    EXPECT_EQ(document.find("<Absent"), std::string::npos);
    EXPECT_NE(document.find("<OptLong>-1 </OptLong>\r\n"), std::string::npos);
    EXPECT_NE(document.find("<Empty></Empty>\r\n"), std::string::npos);
    // An empty collection still writes both of its tags, on two lines, while an empty string keeps
    // them on one. The empty element is needed on reading: a collection whose element is missing
    // fails the read.
    EXPECT_NE(document.find("<None>\r\n</None>\r\n"), std::string::npos);
    EXPECT_NE(document.find("<e><Key>-1 </Key>\r\n<Value>minus</Value>\r\n</e>\r\n"), std::string::npos);
    EXPECT_NE(document.find("<Element v=\"CBranch\">\r\n"), std::string::npos);
    EXPECT_NE(document.find("<NoBytes>\"\"</NoBytes>"), std::string::npos);
    // Byte arrays are bare value texts even inside a collection, so such a collection has no
    // items to count when it is read: the form is kept as the machine wrote it.
    EXPECT_NE(document.find("<Blobs>\r\n\"\"\"/wA=\"</Blobs>\r\n"), std::string::npos);

    CEveryExactKind back;
    // The target starts with values that the document does not hold. Reading must clear them: the
    // pointer becomes null, the collection empty and the optional text its default. Starting from
    // an untouched object would not show the difference between clearing and ignoring.
    back.absentLeaf = new CLeaf(99);
    back.none = {1, 2};
    back.optText = "stale";
    ASSERT_EQ(readDocument(document, back), SERI::kStreamGood);
    EXPECT_EQ(back.id, 42);
    EXPECT_EQ(back.flag, original.flag);
    EXPECT_EQ(back.s16, original.s16);
    EXPECT_EQ(back.u16, original.u16);
    EXPECT_EQ(back.s32, original.s32);
    EXPECT_EQ(back.u32, original.u32);
    EXPECT_EQ(back.f, original.f);
    EXPECT_EQ(back.d, original.d);
    EXPECT_EQ(back.text, original.text);
    EXPECT_EQ(back.empty, "");
    EXPECT_EQ(seritest::hexOf(back.bytes), seritest::hexOf(original.bytes));
    EXPECT_EQ(back.noBytes.getSize(), 0);
    EXPECT_EQ(back.optLong, -1);
    EXPECT_EQ(back.optText, "none");
    EXPECT_TRUE(back.embedded == original.embedded);
    // The class name in the document has to bring back a CBranch and not merely a CLeaf with equal
    // values, so the dynamic type is tested before the contents.
    ASSERT_NE(dynamic_cast<CBranch*>(back.dynamicLeaf), nullptr);
    EXPECT_TRUE(sameLeaf(back.dynamicLeaf, original.dynamicLeaf));
    EXPECT_EQ(back.absentLeaf, nullptr);
    EXPECT_TRUE(sameLeaf(back.ownedLeaf.get(), original.ownedLeaf.get()));
    EXPECT_EQ(back.names, original.names);
    EXPECT_EQ(back.doubles, original.doubles);
    EXPECT_EQ(back.words, original.words);
    EXPECT_TRUE(back.none.empty());
    EXPECT_TRUE(back.blobs.empty());
    EXPECT_EQ(back.table.size(), 2u);
    EXPECT_EQ(back.ordinary, original.ordinary);
    ASSERT_EQ(back.leaves.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(sameLeaf(back.leaves[i], original.leaves[i])) << i;
    }
    // The size is checked first because operator[] on a map adds a null entry for a missing key.
    // If "x" were absent, sameLeaf would then compare null with an object and the check would
    // fail.
    ASSERT_EQ(back.leavesByName.size(), 2u);
    EXPECT_TRUE(sameLeaf(back.leavesByName["x"], original.leavesByName["x"]));
    EXPECT_NE(dynamic_cast<CBranch*>(back.leavesByName["y"]), nullptr);
}

// A string member written as it is; the reader's rules decide what comes back.
class CText : public SERI::IComplexType {
public:
    const char* getName() const override { return "CText"; }
    void serialize(SERI::ISerContext& context) override { SERI::addSimple(context, "S", s); }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}
    std::string s;
};

TEST(XmlenvStreamer, StringsKeepTheUnescapedForm)
{
    struct Case {
        const char* value;
        const char* line;
        const char* back;
    };
    // Each row gives the member's value, the line written for it and the value read back. Reading
    // drops blanks at the front but keeps those at the end. A text that begins with a quote loses
    // its outer pair, and escapes in it are resolved: "q\"x\\" comes back as q"x\. In the fourth
    // row the first and the last quote go and the inner two stay.
    const Case cases[] = {
        {"", "<S></S>", ""},
        {"  lead and trail  ", "<S>  lead and trail  </S>", "lead and trail  "},
        {"\"q\\\"x\\\\\"", "<S>\"q\\\"x\\\\\"</S>", "q\"x\\"},
        {"\"a\" and \"b\"", "<S>\"a\" and \"b\"</S>", "a\" and \"b"},
        {"tab\tin", "<S>tab\tin</S>", "tab\tin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CText text;
        text.s = c.value;
        const std::string document = writeDocument(text);
        EXPECT_EQ(splitLines(document)[2], c.line);
        CText back;
        EXPECT_EQ(readDocument(document, back), SERI::kStreamGood);
        EXPECT_EQ(back.s, c.back);
    }

    // "<", or a double quote without a second one, is written unchanged; such a document does
    // not read back: the parser takes the first as a tag and runs to the end of the text after
    // the second.
    for (const char* value : {"a<b", "\"open"}) {
        SCOPED_TRACE(value);
        // Made anew for each value and before the read, so that the lines searched below belong to
        // this value alone. The writer reports no error for these texts; the failure shows when
        // they are read.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        CText unreadable;
        unreadable.s = value;
        const std::string document = writeDocument(unreadable);
        EXPECT_EQ(splitLines(document)[2], std::string("<S>") + value + "</S>");
        CText back;
        EXPECT_EQ(readDocument(document, back), SERI::kStreamFormatError);
        EXPECT_TRUE(anyLineHas(trace.lines(), "CXMLENVParser::parse(). Error"));
    }
}

// The collection L of longs and nothing else, for the collection forms of the reader.
class CList : public SERI::IComplexType {
public:
    const char* getName() const override { return "C"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::CSimpleCollection<std::vector<std::int32_t>> list("L", &l);
        context.addCollection(list);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}
    std::vector<std::int32_t> l;
};

TEST(XmlenvStreamer, CollectionCountsFromChildrenOrSize)
{
    struct Case {
        const char* body;
        std::int32_t status;
        std::vector<std::int32_t> items;
        const char* trace;
    };
    // Without child elements the SIZE attribute gives the number of values, which are then taken
    // from one text separated by blanks, tabs or line ends. Fewer values than announced is an
    // error. A SIZE of 0, one that is no number, or none at all gives an empty collection.
    const Case cases[] = {
        {"<L SIZE=\"3\">3 4 5</L>", SERI::kStreamGood, {3, 4, 5}, nullptr},
        {"<L size='2'>\r\n 0x1F\t-7 </L>", SERI::kStreamGood, {31, -7}, nullptr},
        {"<L SIZE=\"3\">1 2</L>",
         SERI::kStreamFormatError,
         {},
         "CXMLENV2ObjStreamer: could not parse simple collection"},
        {"<L SIZE=\"0\">1 2</L>", SERI::kStreamGood, {}, nullptr},
        {"<L SIZE=\"x\">1 2</L>", SERI::kStreamGood, {}, nullptr},
        {"<L></L>", SERI::kStreamGood, {}, nullptr},
        // Six children of two names are three items; the values come from the "e" children.
        {"<L><e>1 </e><x>9</x><e>2 </e><x>9</x><e>3 </e><x>9</x></L>", SERI::kStreamGood, {1, 2, 3}, nullptr},
        {"<L><e>1 </e><e>zz</e></L>",
         SERI::kStreamFormatError,
         {1},
         "CXMLENV2ObjStreamer: could not convert long in L: \"zz\""},
        {"<X/>", SERI::kStreamFormatError, {}, "CXMLENV2ObjStreamer failed to parse ICollectionAttribute: L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        CList list;
        // The stale item shows whether the read empties the collection first. In the "zz" case the
        // expected result is {1}: 100 is gone, the first item was converted and stored, and the
        // read stopped at the second.
        list.l = {100};
        EXPECT_EQ(readDocument(std::string("<root><C ID=\"1\">") + c.body + "</C></root>", list), c.status);
        // A row that fails and lists no items makes no claim about what is left in the collection,
        // so it is not compared. For the good rows an empty list is a real expectation: 100 must
        // have been removed.
        if (c.status == SERI::kStreamGood || !c.items.empty()) {
            EXPECT_EQ(list.l, c.items);
        }
        const auto lines = trace.lines();
        if (c.trace != nullptr) {
            EXPECT_TRUE(anyLineHas(lines, c.trace));
        }
    }
}

TEST(XmlenvStreamer, ComplexCollectionCountsItsElements)
{
    // There is no SIZE attribute here, so the five leaves have to be counted from the Element
    // children. Their own children, Value and Label, must not count. The numbers come without the
    // blank that the writer puts after them, which is accepted too.
    std::string body = "<Leaves>";
    for (int i = 0; i < 5; ++i) {
        body += "<Element v=\"CLeaf\"><Value>" + std::to_string(i) + "</Value><Label>l</Label></Element>";
    }
    body += "</Leaves>";
    class CLeaves : public SERI::IComplexType {
    public:
        // The factory makes the leaves with new and the collection stores plain pointers, so the
        // holder has to delete them.
        ~CLeaves() override
        {
            for (CLeaf* leaf : leaves) {
                delete leaf;
            }
        }
        const char* getName() const override { return "CLeaves"; }
        void serialize(SERI::ISerContext& context) override
        {
            SERI::CComplexCollection<std::vector<CLeaf*>> attribute("Leaves", &leaves, &seritest::testFactory());
            context.addCollection(attribute);
        }
        std::uint16_t getObjectId() const override { return 0; }
        void setObjectId(std::uint16_t) override {}
        std::vector<CLeaf*> leaves;
    } leaves;
    EXPECT_EQ(readDocument("<root><CLeaves>" + body + "</CLeaves></root>", leaves), SERI::kStreamGood);
    ASSERT_EQ(leaves.leaves.size(), 5u);
    EXPECT_EQ(leaves.leaves[4]->value, 4);
}

TEST(XmlenvStreamer, ValueTextsConvertAsTheRunTimeReadsThem)
{
    // Element and attribute names in any letter case, values in every accepted form, the
    // attribute A found one level further down, and no ID: the object's id stays.
    const std::string document = "<ROOT><t version=\"3\"><wrap><a>0x1f</a></wrap><l><E>+5 </E><E>0X10</E></l>"
                                 "<M TYPE=\"U\"><s>\"quoted \\\"text\\\"\"</s></M>"
                                 "<D>2.5E-003</D><B>2 </B></t></ROOT>";
    // Built with extras because the document has D and B. TYPE does the work of v for M, "0x1f"
    // gives 31, "+5 " gives 5 and "0X10" gives 16. The quoted text loses its outer quotes and
    // escapes, and the bool text "2 " reads as true.
    CT t(true);
    t.id = 99;
    EXPECT_EQ(readDocument(document, t), SERI::kStreamGood);
    EXPECT_EQ(t.id, 99);
    EXPECT_EQ(t.version, 3);
    EXPECT_EQ(t.a, 31);
    EXPECT_EQ(t.l, (std::vector<std::int32_t>{5, 16}));
    EXPECT_EQ(t.m.s, "quoted \"text\"");
    EXPECT_EQ(t.d, 0.0025);
    EXPECT_TRUE(t.b);

    // readDocument keeps its streamer to itself, so a second one is made over the same text to ask
    // for the kind. The same question gives 1 in ReaderContextAnswersForTheCurrentElement, where
    // the wrapper is spelled "root".
    seritest::TextReader reader(document);
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    EXPECT_EQ(streamer.getKind(), 0); // the wrapper is not named "root" exactly
}

// One member of each plain kind, read from hand-written value texts.
class CPlain : public SERI::IComplexType {
public:
    const char* getName() const override { return "P"; }
    void serialize(SERI::ISerContext& context) override
    {
        // The numbers start at 0 and have the default 1, so an expected value that is neither of
        // these must have been converted from the document. The bool starts as true for the same
        // purpose, though its default is also false.
        SERI::addOptional(context, "US", us, std::uint16_t{1});
        SERI::addOptional(context, "SS", ss, std::int16_t{1});
        SERI::addOptional(context, "UL", ul, std::uint32_t{1});
        SERI::addOptional(context, "SL", sl, std::int32_t{1});
        SERI::addOptional(context, "F", f, 1.0f);
        SERI::addOptional(context, "B", b, false);
        SERI::CSimpleCollection<std::vector<char>> chars("C", &c);
        context.addCollection(chars);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}
    std::uint16_t us = 0;
    std::int16_t ss = 0;
    std::uint32_t ul = 0;
    std::int32_t sl = 0;
    float f = 0.0f;
    bool b = true;
    std::vector<char> c;
};

TEST(XmlenvStreamer, PlainKindsFromHandWrittenTexts)
{
    CPlain p;
    // Values are cut to the width of the member and not refused. "-1" read as unsigned short keeps
    // the low 16 bits and gives 65535, and "65535 " read as short gives -1. A char item takes the
    // first character of its text, so "xyz" gives 'x'.
    const std::string document = "<root><P><US>-1</US><SS>65535 </SS><UL>0xFFFFFFFF</UL><SL>017</SL>"
                                 "<F>1.5e+00</F><B>0 </B><C><e>xyz</e><e></e></C></P></root>";
    EXPECT_EQ(readDocument(document, p), SERI::kStreamGood);
    EXPECT_EQ(p.us, 65535);
    EXPECT_EQ(p.ss, -1);
    EXPECT_EQ(p.ul, 4294967295u);
    EXPECT_EQ(p.sl, 15); // "%li" reads a leading 0 as octal
    EXPECT_EQ(p.f, 1.5f);
    EXPECT_FALSE(p.b);
    EXPECT_EQ(p.c, (std::vector<char>{'x', '\0'})); // an empty text leaves the item as it was made
}

TEST(XmlenvStreamer, MissingOptionalAttributesTakeTheirDefault)
{
    class COptional : public SERI::IComplexType {
    public:
        const char* getName() const override { return "O"; }
        void serialize(SERI::ISerContext& context) override
        {
            // Count starts at 1 and has the default 7, so the two can be told apart: 7 after the
            // read means that the missing element set the default. The false given for Plain makes
            // it not mandatory; such a member is left alone when its element is missing.
            SERI::addOptional(context, "Count", count, 7);
            SERI::addOptional(context, "Name", name, "none");
            SERI::addSimple(context, "Plain", plain, false);
        }
        std::uint16_t getObjectId() const override { return 0; }
        void setObjectId(std::uint16_t) override {}
        std::int32_t count = 1;
        std::string name = "stale";
        double plain = 2.5;
    } object;
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_EQ(readDocument("<root><O><Name>given</Name></O></root>", object), SERI::kStreamGood);
    EXPECT_EQ(object.count, 7);
    EXPECT_EQ(object.name, "given");
    EXPECT_EQ(object.plain, 2.5); // not optional, not mandatory: left as it was
    // A missing element that may be missing is not reported. The capture has to exist before the
    // read for this check to mean anything.
    EXPECT_TRUE(trace.lines().empty());
}

TEST(XmlenvStreamer, MissingOrGarbledElementsFailWithStatus3)
{
    struct Case {
        const char* document;
        const char* trace; // null: no trace at all
    };
    // Each row stops the read at one place, and the trace names the member where it stopped. An
    // empty element such as <L/> or <S/> counts as present, which is why it is enough for the
    // members that are not under test. The last row lacks the closing wrapper tag, so the parser
    // already fails.
    const Case cases[] = {
        {"", nullptr},
        {"<root>\r\n</root>\r\n", "CXMLENV2ObjStreamer failed to parse IComplexType: T"},
        {"<root><Other/></root>", "CXMLENV2ObjStreamer failed to parse IComplexType: T"},
        {"<root><T><L/><M v=\"U\"><S/></M></T></root>", "CXMLENV2ObjStreamer failed to parse ISimpleAttribute: A"},
        {"<root><T><A>1</A><M v=\"U\"><S/></M></T></root>",
         "CXMLENV2ObjStreamer failed to parse ICollectionAttribute: L"},
        {"<root><T><A>1</A><L/></T></root>", "CXMLENV2ObjStreamer failed to parse CComplexAttribute: M"},
        {"<root><T><A>1</A><L/><M><S/></M></T></root>", "found no object for embedded CComplexAttribute: M"},
        {"<root><T><A>1</A><L/><M v=\"NULL\"><S/></M></T></root>", "found no object for embedded CComplexAttribute: M"},
        {"<root><T><A></A><L/><M v=\"U\"><S/></M></T></root>", "could not convert unsigned short in A: \"\""},
        {"<root><T><A>x1</A><L/><M v=\"U\"><S/></M></T></root>", "could not convert unsigned short in A: \"x1\""},
        {"<root><T><A>1</A><L/><M v=\"U\"></M></T>", "CXMLENVParser::parse(). Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        CT t;
        EXPECT_EQ(readDocument(c.document, t), SERI::kStreamFormatError);
        const auto lines = trace.lines();
        if (c.trace == nullptr) {
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_TRUE(anyLineHas(lines, c.trace));
        }
    }
}

TEST(XmlenvStreamer, DynamicMembersFailOnUnknownTypesAndBadBytes)
{
    struct Case {
        const char* body;
        const char* trace;
    };
    // A dynamic member may be absent and Bytes is not mandatory in this holder, so each document
    // can name one member alone and the failure has a single cause. In "QQ=A" a character follows
    // the padding, which Base64 does not allow.
    const Case cases[] = {
        {"<Dynamic v=\"CNobody\"/>", "CXMLENV2ObjStreamer failed create CComplexAttribute: Dynamic"},
        {"<Dynamic v=\"COther\"/>", "CXMLENV2ObjStreamer failed create CComplexAttribute: Dynamic"},
        {"<Bytes>\"QQ=A\"</Bytes>", "byte array is no Base64 in Bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        class CHolder : public SERI::IComplexType {
        public:
            // A leaf that was created belongs to the holder even when the read fails afterwards;
            // otherwise the pointer is null and the delete does nothing.
            ~CHolder() override { delete leaf; }
            const char* getName() const override { return "H"; }
            void serialize(SERI::ISerContext& context) override
            {
                SERI::CComplexAttribute dynamic("Dynamic", &leaf, &seritest::testFactory());
                context.addComplex(dynamic);
                SERI::addSimple(context, "Bytes", bytes, false);
            }
            std::uint16_t getObjectId() const override { return 0; }
            void setObjectId(std::uint16_t) override {}
            CLeaf* leaf = nullptr;
            BTI::CByteArray bytes;
        } holder;
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_EQ(readDocument(std::string("<root><H>") + c.body + "</H></root>", holder), SERI::kStreamFormatError);
        EXPECT_TRUE(anyLineHas(trace.lines(), c.trace));
    }
}

TEST(XmlenvStreamer, ByteArraysLongerThan65534BytesAreRefused)
{
    // The two lengths lie directly on either side of the limit. 65535 and 65534 bytes both make a
    // Base64 text of 87380 characters, differing in the padding, so the limit has to be judged by
    // the decoded length and not by the length of the text.
    std::vector<std::uint8_t> big(65535, 0xAB);
    std::string base64;
    SERI::CUtilities::encodeBase64(big.data(), big.size(), base64);
    class CBytes : public SERI::IComplexType {
    public:
        const char* getName() const override { return "Y"; }
        void serialize(SERI::ISerContext& context) override { SERI::addSimple(context, "Bytes", bytes); }
        std::uint16_t getObjectId() const override { return 0; }
        void setObjectId(std::uint16_t) override {}
        BTI::CByteArray bytes;
    } holder;
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_EQ(readDocument("<root><Y><Bytes>\"" + base64 + "\"</Bytes></Y></root>", holder), SERI::kStreamFormatError);
    EXPECT_TRUE(anyLineHas(trace.lines(), "byte array longer than 65534 bytes"));

    big.pop_back();
    // The string is used again, so the good read below depends on encodeBase64 replacing its
    // contents. The holder is reused as well: a refused read does not keep a later one from
    // filling it.
    SERI::CUtilities::encodeBase64(big.data(), big.size(), base64);
    EXPECT_EQ(readDocument("<root><Y><Bytes>\"" + base64 + "\"</Bytes></Y></root>", holder), SERI::kStreamGood);
    EXPECT_EQ(holder.bytes.getSize(), 65534);
}

TEST(XmlenvStreamer, AliasAttributeLeavesAClone)
{
    const char* document = "<root><T><A alias=\"Speed\">5 </A><L/><M v=\"U\"><S alias=\"\">x</S></M></T></root>";
    seritest::TextReader reader(document);
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    CT t;
    streamer.streamComplexType(t);
    EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(t.a, 5);
    // The alias on A is kept together with a clone of the attribute, while the empty alias on S
    // does not count, so the list has one entry. The streamer is made here and not through
    // readDocument because the list is asked from it afterwards.
    ASSERT_EQ(streamer.getAliases().size(), 1u);
    EXPECT_STREQ(streamer.getAliases()[0]->getName(), "A");
    EXPECT_EQ(streamer.getAliases()[0]->getAlias(), "Speed");
}

TEST(XmlenvStreamer, ReaderContextAnswersForTheCurrentElement)
{
    class CProbe : public SERI::IComplexType {
    public:
        const char* getName() const override { return "Q"; }
        void serialize(SERI::ISerContext& context) override
        {
            // The context is questioned during the read, while Q is the current element. The name
            // "x" finds the child X, so letter case does not matter. Y stands beside Q and not
            // inside it, so it is not found.
            kind = context.getKind();
            hasX = context.hasAttribute("x");
            hasY = context.hasAttribute("Y");
        }
        std::uint16_t getObjectId() const override { return 0; }
        void setObjectId(std::uint16_t) override {}
        // The starting values are the opposite of what is expected, so the checks also fail if
        // serialize() is never called.
        int kind = -1;
        bool hasX = false;
        bool hasY = true;
    } probe;
    EXPECT_EQ(readDocument("<root><Q><X>1</X></Q><Y/></root>", probe), SERI::kStreamGood);
    EXPECT_EQ(probe.kind, 1);
    EXPECT_TRUE(probe.hasX);
    EXPECT_FALSE(probe.hasY);
}

TEST(XmlenvStreamer, ReadsFromATreeParsedElsewhere)
{
    const char* document = "<doc><MetaParams/><T ID=\"3\"><A>1</A><L/><M v=\"U\"><S>s</S></M></T></doc>";
    // The parser is declared outside the block and outlives the streamer, because the tree is
    // looked at again afterwards. The root may have any name, here "doc", and MetaParams before
    // the object is passed over.
    SERI::CXMLENVParser parser;
    SERI::CXMLENVElement* root = parser.parse(document, std::strlen(document));
    ASSERT_NE(root, nullptr);
    CT t;
    {
        // This block ends the streamer before the tree is used again, which shows that a streamer
        // given a tree does not take it with it. The element T has been removed from the root by
        // then, so a second read would not find it.
        SERI::CXMLENV2ObjStreamer streamer(root, nullptr);
        streamer.streamComplexType(t);
        EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
        EXPECT_EQ(streamer.getKind(), 0);
    }
    EXPECT_EQ(t.id, 3);
    EXPECT_TRUE(root->findChild("T", false) == nullptr); // consumed, and the tree is still there

    // The cast chooses the constructor that takes a tree; a bare nullptr would fit the one for a
    // reader as well. A null tree is an ordinary format error, whereas a null reader ends the
    // process, as the death test at the end checks.
    SERI::CXMLENV2ObjStreamer none(static_cast<SERI::CXMLENVElement*>(nullptr), nullptr);
    EXPECT_EQ(none.getStatus(), SERI::kStreamFormatError);
}

TEST(XmlenvStreamer, NestingBeyondTheLimitFailsInsteadOfExhaustingTheStack)
{
    // A leaf chain: each CChain holds an optional dynamic CChain.
    class CChain : public SERI::IComplexType {
    public:
        ~CChain() override
        {
            // Unlinked one by one, so that a long chain is not deleted recursively.
            while (next != nullptr) {
                // For a chain of A, B and C, A keeps C in rest, cuts B off from it and deletes B,
                // whose own loop then ends at once, and goes on with C. Deletion thus stays one
                // call deep however many levels were read.
                CChain* rest = next->next;
                next->next = nullptr;
                delete next;
                next = rest;
            }
        }
        const char* getName() const override { return "CChain"; }
        void serialize(SERI::ISerContext& context) override
        {
            SERI::CComplexAttribute attribute("Next", &next, &factory());
            context.addComplex(attribute);
        }
        std::uint16_t getObjectId() const override { return 0; }
        void setObjectId(std::uint16_t) override {}
        static seritest::TestFactory& factory()
        {
            // A local class cannot have static data members, so the factory lives as a static
            // inside this function. It is built on the first call and stays, so its address may be
            // passed on from serialize().
            static seritest::TestFactory f = [] {
                seritest::TestFactory made;
                made.add("CChain", &SERI::creatorOf<CChain>);
                return made;
            }();
            return f;
        }
        CChain* next = nullptr;
    };
    // A depth of 2 gives two nested Next elements inside CChain. The innermost one is empty, so
    // the read ends there with a null pointer and no error.
    auto chainDocument = [](std::size_t depth) {
        std::string text = "<root><CChain>";
        for (std::size_t i = 0; i < depth; ++i) {
            text += "<Next v=\"CChain\">";
        }
        for (std::size_t i = 0; i < depth; ++i) {
            text += "</Next>";
        }
        return text + "</CChain></root>";
    };
    CChain shallow;
    // Stays a few levels below the limit, because the surrounding object takes up depth as well as
    // the Next elements. The test shows that such a chain is accepted and a far longer one
    // refused; it does not pin the exact level at which that changes.
    EXPECT_EQ(readDocument(chainDocument(SERI::CXMLENV2ObjStreamer::kMaxDepth - 3), shallow), SERI::kStreamGood);

    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CChain deep;
    // The message comes from the streamer and names Next, so the parser must get through the
    // 100000 levels without failing. The part of the chain built before the error belongs to deep
    // and is unlinked by its destructor.
    EXPECT_EQ(readDocument(chainDocument(100000), deep), SERI::kStreamFormatError);
    EXPECT_TRUE(anyLineHas(trace.lines(), "CXMLENV2ObjStreamer nested too deeply at Next"));
}

// Collections of every form, n items each.
class CCatalog : public SERI::IComplexType {
public:
    CCatalog() = default;
    // The leaves in the vector and in the map are owned through raw pointers, so copies are ruled
    // out here too.
    CCatalog(const CCatalog&) = delete;
    ~CCatalog() override
    {
        for (CLeaf* leaf : leaves) {
            delete leaf;
        }
        for (auto& entry : byName) {
            delete entry.second;
        }
    }
    const char* getName() const override { return "CCatalog"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::CComplexCollection<std::vector<CLeaf*>> leavesAttribute("Leaves", &leaves, &seritest::testFactory());
        context.addCollection(leavesAttribute);
        SERI::CSimpleMap<std::map<std::int32_t, std::string>> labelsAttribute("Labels", &labels);
        context.addCollection(labelsAttribute);
        SERI::CComplexMap<std::map<std::string, CLeaf*>> byNameAttribute("ByName", &byName, &seritest::testFactory());
        context.addCollection(byNameAttribute);
        SERI::CSimpleCollection<std::vector<std::int32_t>> valuesAttribute("Values", &values);
        context.addCollection(valuesAttribute);
    }
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}

    // Adds n items to each of the four containers. Expects empty ones, since a key already present
    // in byName would have its pointer overwritten. The values can be computed from the index, so
    // single items are easy to check: "n7" holds -7.
    void fill(int n)
    {
        for (int i = 0; i < n; ++i) {
            leaves.push_back(new CLeaf(i, "leaf"));
            labels[i] = "label " + std::to_string(i);
            byName["n" + std::to_string(i)] = new CLeaf(-i);
            values.push_back(i * 3);
        }
    }

    std::vector<CLeaf*> leaves;
    std::map<std::int32_t, std::string> labels;
    std::map<std::string, CLeaf*> byName;
    std::vector<std::int32_t> values;
};

TEST(XmlenvStreamer, ReadingLargeCollectionsLooksAtEachElementAFewTimes)
{
    // Two sizes are run against the same factor. If the work grew with the square of n, a bound
    // proportional to the number of elements could not hold for both.
    for (int n : {1000, 10000}) {
        SCOPED_TRACE(n);
        CCatalog original;
        original.fill(n);
        const std::string document = writeDocument(original);
        SERI::CXMLENVParser parser;
        // The elements are counted from a separate parse, before the visit counter is read. The
        // counter is shared by every element and keeps running, so only the difference taken
        // around readDocument below says what the read itself cost.
        const std::size_t elements = elementCount(parser.parse(document.data(), document.size()));

        CCatalog back;
        const std::uint64_t before = SERI::CXMLENVElement::visitCount();
        ASSERT_EQ(readDocument(document, back), SERI::kStreamGood);
        const std::uint64_t visits = SERI::CXMLENVElement::visitCount() - before;
        ASSERT_EQ(back.leaves.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(back.leaves.back()->value, n - 1);
        EXPECT_EQ(back.labels, original.labels);
        ASSERT_EQ(back.byName.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(back.byName["n7"]->value, -7);
        EXPECT_EQ(back.values, original.values);
        // Searching each collection from its first item on would look at 4 * n * n / 2.
        EXPECT_LE(visits, 4 * elements) << elements << " elements";
    }
}

class CLeafTargetReference : public SERI::IReference {
public:
    // The first name appears as the class name in the attribute v of the reference element, the
    // second as the text of its Alias element.
    CLeafTargetReference() : SERI::IReference("CLeafReference", "Target") {}
    SERI::IComplexType* createTarget() override
    {
        // The reader calls this to get an object to fill. The reference keeps the ownership and
        // hands out a plain pointer, so the target lives as long as the reference, and another
        // call would destroy the earlier target.
        owned = std::make_unique<CLeaf>();
        return owned.get();
    }
    std::unique_ptr<CLeaf> owned;
};

class CReferrer : public SERI::IComplexType {
public:
    const char* getName() const override { return "CReferrer"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::CComplexAttribute attribute("Ref", &reference);
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}
    CLeafTargetReference reference;
};

TEST(XmlenvStreamer, ReferredObjectsFollowAsFurtherObjectElements)
{
    CLeaf target(8, "target");
    // The id ties the two elements together: it is written as ObjectId inside Ref and again as the
    // ID of the CLeaf element that follows the referrer. The target itself is never nested in the
    // reference.
    target.id = 5;
    CReferrer referrer;
    referrer.reference.setTarget(&target);
    // Passing a list makes the streamer collect the referred objects, and finishReferences then
    // writes them behind the first object. Reading below uses a list of its own, so nothing left
    // over from writing can take part.
    SERI::IStreamer::ReferenceList written;
    const std::string document = writeDocument(referrer, &written);
    const std::vector<std::string> expected = {
        "<root>",
        "<CReferrer ID=\"1\">",
        "<Ref v=\"CLeafReference\">",
        "<Alias>Target</Alias>",
        "<ObjectId>5 </ObjectId>",
        "</Ref>",
        "</CReferrer>",
        "<CLeaf ID=\"5\">",
        "<Value>8 </Value>",
        "<Label>target</Label>",
        "</CLeaf>",
        "</root>",
    };
    EXPECT_EQ(splitLines(document), expected);

    CReferrer back;
    SERI::IStreamer::ReferenceList read;
    EXPECT_EQ(readDocument(document, back, &read), SERI::kStreamGood);
    // Asserted because the next lines dereference it. It is null until the reader has asked the
    // reference for a target, and the contents arrive when finishReferences reads the CLeaf
    // element.
    ASSERT_NE(back.reference.owned, nullptr);
    EXPECT_TRUE(*back.reference.owned == target);
    EXPECT_EQ(back.reference.owned->id, 5);
    EXPECT_EQ(back.reference.getTargetId(), 5);
}

TEST(XmlenvStreamer, AFailedWriterSetsStatus2Once)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    seritest::TextWriter writer;
    writer.failAfter = 20;
    SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
    CT t = exampleObject();
    streamer.streamComplexType(t);
    EXPECT_EQ(streamer.getStatus(), SERI::kStreamReadWriteError);
    EXPECT_FALSE(streamer.isGood());
    // What got through before the failure is copied. The second call must add nothing to it, since
    // the status stays bad, and must not report the error again: the count below covers both calls
    // and has to be 1.
    const std::string written = writer.text;
    streamer.streamComplexType(t);
    EXPECT_EQ(writer.text, written);
    const auto lines = trace.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("ReadWrite Error during streaming") != std::string::npos;
                            }),
              1);
}

TEST(XmlenvStreamer, WriterContextIsKind2AndPassesRawBytes)
{
    seritest::TextWriter writer;
    SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
    EXPECT_EQ(streamer.getContext().getKind(), 2);
    EXPECT_FALSE(streamer.getContext().hasAttribute("A"));
    // The last raw byte is a zero, so the expected string is built with its length; without it the
    // literal would end after "<x>". The 16 bytes are 4 raw ones, 10 for "<e>-3 </e>" and 2 for CR
    // LF, and the position counts the raw bytes too.
    const std::uint8_t raw[] = {'<', 'x', '>', 0};
    streamer.writeRaw(raw, 4);
    streamer.writeLong(-3); // outside a simple attribute: framed as an item
    EXPECT_EQ(writer.text, std::string("<x>\0<e>-3 </e>\r\n", 16));
    EXPECT_EQ(streamer.getCurrentPos(), 16);
}

// A text has no raw bytes: an object that reads its stored bytes fails the read with a format
// error that names the element, and its buffer stays untouched.
TEST(XmlenvStreamer, ARawReadFailsTheStreamWithoutTouchingTheBuffer)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    seritest::TextReader reader("<root><Packer ID=\"1\"><Title>x</Title></Packer></root>");
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    std::uint8_t bytes[4] = {1, 2, 3, 4};
    // Called straight on the streamer, with no object being read. The sum of 1, 2, 3 and 4 is 10,
    // so the check below notices a buffer that was cleared or partly overwritten.
    streamer.readRaw(bytes, 4);
    EXPECT_EQ(streamer.getStatus(), SERI::kStreamFormatError);
    EXPECT_EQ(bytes[0] + bytes[1] + bytes[2] + bytes[3], 10);
    EXPECT_NE(capture.text().find("SERI/Error/Default> CXMLENV2ObjStreamer has no raw bytes to read in "),
              std::string::npos)
        << capture.text();
}

TEST(XmlenvStreamerDeathTest, MissingReadersAreProgrammingErrors)
{
    // EXPECT_EXIT runs the statement in a process of its own, so the failing assertion does not
    // end the test run, and the message is looked for in that process's error output. The cast
    // picks the constructor for a reader over the one for a tree.
    EXPECT_EXIT(SERI::CXMLENV2ObjStreamer(static_cast<BTI::ITypedReader*>(nullptr), nullptr),
                ::testing::ExitedWithCode(3), "Assertion failed");
    EXPECT_EXIT(SERI::CObj2XMLENVStreamer(nullptr, nullptr), ::testing::ExitedWithCode(3), "Assertion failed");
}

} // namespace
