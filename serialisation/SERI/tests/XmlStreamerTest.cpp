// The indented XML dialect: the exact text of the writer, reading back what it wrote (also with
// tag names in other letter case and with comments), the reader's element forms (empty elements,
// aliases, absent optional attributes) and its answers to text that lacks or garbles elements.
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"
#include "serialisation/SERI/tests/TestObjects.h"
#include "serialisation/SERI/tests/TextIoTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using seritest::CBranch;
using seritest::CLeaf;
using seritest::anyLineHas;

// The search resumes behind the inserted text, so a replacement that contains the searched text
// ends too. The comment test needs this: there the text put in for the A tag ends in that same
// tag. from must not be empty, because an empty search matches at each position and the loop would
// not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// One member of each element form: a number, a collection of numbers, a dynamic attribute
// without object, an embedded object, a collection of objects, an optional number, an empty
// collection.
class CDoc : public SERI::IComplexType {
public:
    CDoc() = default;
    // leaves holds owning raw pointers, so a copied CDoc would delete the same leaves a second
    // time.
    CDoc(const CDoc&) = delete;
    ~CDoc() override
    {
        // Frees the leaves that fill() made as well as those that a reader put in through the
        // collection attribute.
        for (CLeaf* leaf : leaves) {
            delete leaf;
        }
    }

    const char* getName() const override { return "CDoc"; }
    // Serves both directions: the attributes hold the addresses of the members, and the streamer
    // behind the context decides whether these are written or filled. The order of the calls is
    // the order of the elements in kDocText, so a member added or moved here must be moved there
    // too, and in the bodies of the malformed frames test.
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "A", a);
        SERI::CSimpleCollection<std::vector<std::int32_t>> list("L", &l);
        context.addCollection(list);
        // With a factory the attribute is dynamic: the TYPE in the text names the class to create,
        // and a null pointer is written as TYPE="NULL".
        SERI::CComplexAttribute dynamic("M", &m, &seritest::testFactory());
        context.addComplex(dynamic);
        // Without a factory the object is the member itself. It exists before the read, so the
        // text cannot replace it by no object; the empty elements test checks the refusal.
        SERI::CComplexAttribute embedded("N", &n);
        context.addComplex(embedded);
        SERI::CComplexCollection<std::vector<CLeaf*>> leavesAttribute("Leaves", &leaves, &seritest::testFactory());
        context.addCollection(leavesAttribute);
        // The default 7 equals the initial value of opt, which fill() leaves alone. That is why
        // kDocText has no Opt element.
        SERI::addOptional(context, "Opt", opt, 7);
        SERI::CSimpleCollection<std::vector<std::int32_t>> none("E", &e);
        context.addCollection(none);
    }
    // The ID of the object's frame goes through this pair, and its VERSION through the next one.
    // With the 7 from fill() and the untouched version 0 they give the first line of kDocText.
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }
    std::int32_t getVersion() const override { return version; }
    void setVersion(std::int32_t v) override { version = v; }

    // Sets only what kDocText shows as content. m, opt and e keep their initial values and so give
    // the NULL type, the missing Opt and the empty collection. Call it once per object: the
    // assignment to leaves drops pointers already held without deleting them.
    void fill()
    {
        id = 7;
        a = 12;
        l = {1, -2};
        n.value = 5;
        n.label = "x";
        leaves = {new CLeaf(1, "one")};
    }

    std::uint16_t a = 0;
    std::vector<std::int32_t> l;
    std::unique_ptr<CLeaf> m;
    CLeaf n;
    std::vector<CLeaf*> leaves;
    std::int32_t opt = 7;
    std::vector<std::int32_t> e;
    std::uint16_t id = 0;
    std::int32_t version = 0;
};

// The exact output for a CDoc after fill(). Numbers carry one trailing space, in attribute values
// as well as in content. The spacing is not regular and is still part of the form: no line break
// follows the M element, Element is indented deeper than its own end tag, and an empty collection
// still gets a line with only its indentation.
const char* const kDocText = "<CDoc ID=\"7 \"  VERSION=\"0 \">\r\n"
                             "  <A>12 </A>\r\n"
                             "  <L SIZE=\"2 \">\r\n"
                             "    1 -2 \r\n"
                             "  </L>\r\n"
                             "  <M TYPE=\"NULL\"/>  <N TYPE=\"CLeaf\">\r\n"
                             "    <Value>5 </Value>\r\n"
                             "    <Label>\"x\"</Label>\r\n"
                             "  </N>\r\n"
                             "  <Leaves SIZE=\"1 \">\r\n"
                             "        <Element TYPE=\"CLeaf\">\r\n"
                             "      <Value>1 </Value>\r\n"
                             "      <Label>\"one\"</Label>\r\n"
                             "    </Element>\r\n"
                             "\r\n"
                             "  </Leaves>\r\n"
                             "  <E SIZE=\"0 \">\r\n"
                             "    \r\n"
                             "  </E>\r\n"
                             "</CDoc>\r\n";

// Writes any complex type with its frame and answers the text. object is not const because
// serialize() is one non-const method for reading and writing.
template <class Object>
std::string writeXml(Object& object)
{
    std::string text;
    {
        // The inner scope ends streamer and writer before text is returned, the streamer first
        // because it was made last and works on the writer.
        SERI::CStringBufferWriter writer(text);
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(object);
        // An ASSERT cannot stand here, since it returns without a value and this function returns
        // a string. A failed write therefore still hands its text to the caller.
        EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
    }
    return text;
}

// Reads object from text; answers the reader's status.
template <class Object>
std::int32_t readXml(const std::string& text, Object& object, SERI::IStreamer::AliasList* aliases = nullptr)
{
    // The length is passed along with the pointer, so the end of the text does not hang on a
    // terminating zero.
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    // The same call as in writeXml(); only the type of the streamer turns it into a read.
    streamer.streamComplexType(object);
    if (aliases != nullptr) {
        *aliases = streamer.getAliases();
    }
    // The status is returned and not checked here, because many callers expect a failure.
    return streamer.getStatus();
}

// Compares member by member. The ASSERT on the sizes leaves only this function, so a caller goes
// on after it, but it keeps the loop from indexing past the end of original.leaves. The version is
// not compared.
void expectSameDoc(const CDoc& back, const CDoc& original)
{
    EXPECT_EQ(back.id, original.id);
    EXPECT_EQ(back.a, original.a);
    EXPECT_EQ(back.l, original.l);
    // The written document has no object in M, so a null pointer is expected here whatever the
    // reader found in the member before.
    EXPECT_EQ(back.m, nullptr);
    EXPECT_EQ(back.n, original.n);
    ASSERT_EQ(back.leaves.size(), original.leaves.size());
    for (std::size_t i = 0; i < back.leaves.size(); ++i) {
        // Compares the leaves themselves; the pointers differ, as each document owns its own.
        EXPECT_EQ(*back.leaves[i], *original.leaves[i]) << i;
    }
    EXPECT_EQ(back.opt, original.opt);
    EXPECT_EQ(back.e, original.e);
}

// A copy to read into whose members all differ from the written object's.
void makeStale(CDoc& doc)
{
    // n and leaves need no line here: in a new CDoc they are still at their initial values, which
    // already differ from those of fill().
    doc.id = 1;
    doc.a = 99;
    doc.l = {5};
    doc.m = std::make_unique<CLeaf>(3);
    // Opt is absent from the text, so only a reader that assigns the default turns -4 back into 7.
    doc.opt = -4;
    // The text has E with SIZE 0 and an end tag; the read must empty the vector and not append to
    // it.
    doc.e = {8};
}

TEST(XmlStreamer, WritesTheIndentedFormExactlyAndReadsItBack)
{
    CDoc original;
    original.fill();
    const std::string text = writeXml(original);
    // The full text is compared first, so a change of layout that the reader would tolerate is
    // still noticed.
    EXPECT_EQ(text, kDocText);

    CDoc back;
    makeStale(back);
    ASSERT_EQ(readXml(text, back), SERI::kStreamGood);
    expectSameDoc(back, original);
}

TEST(XmlStreamer, ReadsTagNamesInOtherLetterCaseAndSkipsComments)
{
    std::string text = kDocText;
    // Changes the name in the start tag and in the end tag, while getName() still answers CDoc.
    replaceAll(text, "CDoc", "cdoc");
    replaceAll(text, "Value>", "VALUE>");
    // Only the start tag has this text, so the start tag in capitals must pair with an end tag in
    // the old letter case.
    replaceAll(text, "<Leaves", "<LEAVES");
    // The blank in front and the equals sign behind keep the change to the attribute names; the
    // values, such as the class name CLeaf, stay as they were.
    replaceAll(text, " TYPE=", " type=");
    replaceAll(text, " SIZE=", " Size=");
    replaceAll(text, " ID=", " id=");
    // Puts two comments in front of an inner element. The second holds a single dash, which must
    // not be taken for the start of the comment's end.
    replaceAll(text, "  <A>", "  <!-- the number -->\r\n  <!-- - -->  <A>");
    // A comment in front of the outermost object must be skipped as well.
    text = "<!-- written by hand - with a dash -->\r\n" + text;

    CDoc original;
    original.fill();
    CDoc back;
    makeStale(back);
    ASSERT_EQ(readXml(text, back), SERI::kStreamGood) << text;
    expectSameDoc(back, original);
}

TEST(XmlStreamer, ElementAttributesOtherThanTheFrameOnesDoNotDisturb)
{
    // Values in single quotes, white space around the name, an unknown attribute on the
    // object and VERSION left out.
    const std::string text = "< CLeaf  Extra='a \"b\"' ID='300'  >\r\n<Value>-3 </Value><Label>\"\"</Label></CLeaf >";
    // The id and the label differ from those in the text, so the checks below cannot pass on
    // values left over. The 300 in the text has no trailing space, unlike the numbers of the
    // writer, and is read all the same.
    CLeaf leaf(8, "old");
    EXPECT_EQ(readXml(text, leaf), SERI::kStreamGood);
    EXPECT_EQ(leaf.id, 300);
    EXPECT_EQ(leaf.value, -3);
    // The empty quoted string is a value and replaces the old label, unlike an element without
    // content, which leaves the member alone.
    EXPECT_EQ(leaf.label, "");
}

// Two optional members around a mandatory one.
class COptions : public SERI::IComplexType {
public:
    const char* getName() const override { return "COptions"; }
    void serialize(SERI::ISerContext& context) override
    {
        // If the next tag is not First, the reader must leave that tag for Middle and give first
        // its default. Last covers the other case, where an end tag or the end of the text comes
        // instead.
        SERI::addOptional(context, "First", first, 7);
        SERI::addSimple(context, "Middle", middle);
        SERI::addOptional(context, "Last", last, "none");
    }
    std::uint16_t getObjectId() const override { return 0; }
    // The ID that the reader finds is dropped. The frame still has to carry one, because a missing
    // ID is a format error.
    void setObjectId(std::uint16_t) override {}
    std::int32_t first = 7;
    std::int32_t middle = 0;
    std::string last = "none";
};

TEST(XmlStreamer, AbsentOptionalAttributesTakeTheirDefaultAndTheNextIsReadNormally)
{
    COptions options;
    // Both optional members start away from their defaults 7 and "none", so the checks show that
    // an absent element assigns the default and does not just leave the member.
    options.first = 1;
    options.last = "stale";
    EXPECT_EQ(readXml("<COptions ID=\"0\">\r\n  <Middle>4 </Middle>\r\n</COptions>\r\n", options), SERI::kStreamGood);
    EXPECT_EQ(options.first, 7);
    EXPECT_EQ(options.middle, 4);
    EXPECT_EQ(options.last, "none");

    // A headless list of attributes, as an object's writeTo gives it: the optional attribute at
    // its default is left out at the very end of the text, and reading it back succeeds.
    COptions written;
    // last stays at "none", so only First and Middle are written.
    written.first = 2;
    written.middle = 5;
    std::string text;
    {
        SERI::CStringBufferWriter writer(text);
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        // writeTo() streams the attributes alone. The expected text therefore has no COptions tags
        // and no indentation.
        written.writeTo(streamer);
    }
    EXPECT_EQ(text, "<First>2 </First>\r\n<Middle>5 </Middle>\r\n");
    COptions back;
    back.last = "stale";
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    back.readFrom(streamer);
    // The text has ended when Last is looked for. For an optional attribute this counts as absent
    // and the status stays good; a mandatory member at the same place is an error.
    EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(back.first, 2);
    EXPECT_EQ(back.middle, 5);
    EXPECT_EQ(back.last, "none");
}

TEST(XmlStreamer, EmptyElementsReadNoContentAndNeedNoEndTag)
{
    // Uses the short form for elements of several kinds: a number, collections and a dynamic
    // object. The N element with the type NULL is the one thing that makes this text fail.
    const std::string text = "<CDoc ID=\"3\"><A/><L SIZE=\"0\"/><M TYPE=\"CBranch\"/><N TYPE=\"NULL\"></N>"
                             "<Leaves SIZE=\"0\"/><E SIZE=\"0\"></E></CDoc>";
    CDoc doc;
    // The values 77 and 1 do not occur in the text. They must survive, since an element without
    // content assigns nothing.
    doc.a = 77;
    doc.l = {1};
    // The embedded member cannot be "no object".
    {
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_EQ(readXml(text, doc), SERI::kStreamFormatError);
        EXPECT_TRUE(anyLineHas(trace.lines(), "CXML2ObjStreamer: found no object for the embedded attribute N"));
    }
    std::string fixed = text;
    // Only N is changed, so the good status below shows that none of the other elements caused the
    // failure above.
    replaceAll(fixed, "<N TYPE=\"NULL\"></N>", "<N TYPE=\"CLeaf\"/>");
    // A new document, because the failed read has already filled some members of the first one.
    CDoc again;
    again.a = 77;
    again.l = {1};
    ASSERT_EQ(readXml(fixed, again), SERI::kStreamGood);
    EXPECT_EQ(again.id, 3);
    EXPECT_EQ(again.a, 77);
    // The closed tag with SIZE 0 leaves the vector as it was. With a separate end tag, as for E in
    // kDocText, the vector is emptied.
    EXPECT_EQ(again.l, (std::vector<std::int32_t>{1}));
    // The factory took the class from TYPE: the pointer has the type CLeaf, the object behind it
    // is a CBranch. Its element has no content, so the value stays 0.
    ASSERT_NE(dynamic_cast<CBranch*>(again.m.get()), nullptr);
    EXPECT_EQ(again.m->value, 0);
}

TEST(XmlStreamer, AliasesRecordClonesWithOrWithoutAValue)
{
    // The first alias stands with a value and in lower case with single quotes, the second on an
    // element without content. Both must be recorded, in the order of the text.
    const std::string text = "<CLeaf ID=\"1\"><Value alias='count'>5 </Value><Label ALIAS=\"name\"/></CLeaf>";
    CLeaf leaf(0, "kept");
    SERI::IStreamer::AliasList aliases;
    // The list is used after readXml() has ended its streamer and reader, so the entries must
    // stand on their own.
    ASSERT_EQ(readXml(text, leaf, &aliases), SERI::kStreamGood);
    EXPECT_EQ(leaf.value, 5);
    // An element that has only an alias does not touch the member.
    EXPECT_EQ(leaf.label, "kept");
    ASSERT_EQ(aliases.size(), 2u);
    EXPECT_STREQ(aliases[0]->getName(), "Value");
    EXPECT_EQ(aliases[0]->getAlias(), "count");
    EXPECT_STREQ(aliases[1]->getName(), "Label");
    EXPECT_EQ(aliases[1]->getAlias(), "name");

    // The capture begins after the first read, so the line found below comes from the second.
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    aliases.clear();
    EXPECT_EQ(readXml("<CLeaf ID=\"1\"><Value unit=\"mm\">6 </Value><Label>\"\"</Label></CLeaf>", leaf, &aliases),
              SERI::kStreamGood);
    EXPECT_EQ(leaf.value, 6);
    EXPECT_TRUE(aliases.empty());
    // An attribute that is not known is traced and skipped, and the value is read with a good
    // status. The line shows the name in capitals and the value as written.
    EXPECT_TRUE(anyLineHas(trace.lines(), "Unknown XML-Attribute: UNIT::mm found for ISimpleAttribute: Value"));
}

// A node whose dynamic member is another node: nesting as deep as the text goes.
class CNest : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    const char* getName() const override { return "CNest"; }
    void serialize(SERI::ISerContext& context) override
    {
        // The object is its own factory, so a reader can go on creating nodes level by level with
        // no other support. A null inner ends the chain.
        SERI::CComplexAttribute attribute("Inner", &inner, this);
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}
    // Ignores the type name, so each Inner element whose factory is asked gives another CNest.
    std::unique_ptr<SERI::IComplexType> create(const char*) override { return std::make_unique<CNest>(); }
    std::unique_ptr<CNest> inner;
};

TEST(XmlStreamer, NestingWellBelowTheLimitReadsBack)
{
    // top is not counted: the loop hangs 100 nodes below it, and the count after reading starts at
    // back.inner as well.
    CNest top;
    CNest* node = &top;
    for (int i = 0; i < 100; ++i) {
        node->inner = std::make_unique<CNest>();
        node = node->inner.get();
    }
    // Starts without inner nodes, so the depth counted at the end comes from the text alone.
    CNest back;
    ASSERT_EQ(readXml(writeXml(top), back), SERI::kStreamGood);
    int depth = 0;
    for (const CNest* at = back.inner.get(); at != nullptr; at = at->inner.get()) {
        ++depth;
    }
    EXPECT_EQ(depth, 100);
}

// Gives start tags without their end tags. That is enough for a reader that must stop on the way
// down, and it keeps the text short.
std::string deeplyNested(int depth)
{
    std::string text = "<CNest ID=\"0\">";
    for (int i = 0; i < depth; ++i) {
        text += "<Inner TYPE=\"CNest\">";
    }
    return text;
}

TEST(XmlStreamer, MalformedTextFailsWithATraceAndAStatus)
{
    struct Case {
        // A string and not a pointer, because many cases are put together from leafBody; the other
        // test's cases are plain literals.
        std::string text;
        std::int32_t status;
        const char* trace;
    };
    // The complete content of a CLeaf, used where the mistake lies in the frame around it.
    const std::string leafBody = "<Value>1 </Value><Label>\"a\"</Label>";
    // Only the empty text gives the read and write status here. Text that stops later, even after
    // mere white space, is a format error. A surplus value counts as a missing end tag: with "1 2
    // " in Value the reader takes the 1 and then expects the tag where the 2 stands.
    const Case cases[] = {
        {"", SERI::kStreamReadWriteError, "CXML2ObjStreamer: the text ends before CLeaf"},
        {"  \r\n", SERI::kStreamFormatError, "CXML2ObjStreamer failed to parse tag: CLeaf"},
        {"<COther ID=\"1\">" + leafBody + "</COther>", SERI::kStreamFormatError,
         "CXML2ObjStreamer failed to parse tag: CLeaf"},
        {"<CLeaf VERSION=\"1\">" + leafBody + "</CLeaf>", SERI::kStreamFormatError,
         "CXML2ObjStreamer: found no ID for the object CLeaf"},
        {"<CLeaf ID=\"1\" id=\"2\">", SERI::kStreamFormatError, "repeated attribute ID"},
        {"<CLeaf ID>", SERI::kStreamFormatError, "no = after attribute ID"},
        {"<CLeaf ID=\"1", SERI::kStreamFormatError, "text ends inside a tag"},
        {"<CLeaf ID=\"1\">", SERI::kStreamFormatError, "CXML2ObjStreamer failed to parse tag: Value"},
        {"<CLeaf ID=\"1\"><Value>1 </Value>", SERI::kStreamFormatError, "CXML2ObjStreamer failed to parse tag: Label"},
        {"<CLeaf ID=\"1\"><Value>abc</Value>", SERI::kStreamFormatError, "CXML2ObjStreamer: found no long in Value"},
        {"<CLeaf ID=\"1\"><Value></Value>", SERI::kStreamFormatError, "CXML2ObjStreamer: found no long in Value"},
        {"<CLeaf ID=\"1\"><Value>1 </Valu>", SERI::kStreamFormatError, "CXML2ObjStreamer: found no end tag for Value"},
        {"<CLeaf ID=\"1\"><Value>1 2 </Value>", SERI::kStreamFormatError,
         "CXML2ObjStreamer: found no end tag for Value"},
        {"<CLeaf ID=\"1\">" + leafBody, SERI::kStreamFormatError, "CXML2ObjStreamer: found no end tag for CLeaf"},
        {"<CLeaf ID=\"1\">" + leafBody + "</COther>", SERI::kStreamFormatError,
         "CXML2ObjStreamer: found no end tag for CLeaf"},
        // A comment whose "--" is not followed by ">" is not skipped.
        {"<!-- a -- b -->\r\n<CLeaf ID=\"1\">" + leafBody + "</CLeaf>", SERI::kStreamFormatError,
         "-- not followed by >"},
        {"<!-- never closed <CLeaf ID=\"1\">", SERI::kStreamFormatError, "CXML2ObjStreamer failed to parse tag: CLeaf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One capture per case, so that a line traced by an earlier case cannot satisfy a later
        // one.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        CLeaf leaf;
        EXPECT_EQ(readXml(c.text, leaf), c.status);
        // The expected text need only be a part of one line; further lines are allowed.
        EXPECT_TRUE(anyLineHas(trace.lines(), c.trace));
    }
}

TEST(XmlStreamer, MalformedFramesOfNestedObjectsAndCollectionsFail)
{
    struct Case {
        const char* body; // between "<CDoc ID="1"><A>1 </A>" and the end of the text
        std::int32_t status;
        const char* trace;
    };
    // Members come in the order of CDoc::serialize(), so a case for a later member first passes
    // the earlier ones in their shortest form, such as L with SIZE 0 or M with the type NULL. The
    // one read and write status belongs to the text that ends exactly where the tag of M is due.
    const Case cases[] = {
        {"<L>1 </L>", SERI::kStreamFormatError, "CXML2ObjStreamer: found no SIZE for L"},
        {"<X SIZE=\"1\">1 </X>", SERI::kStreamFormatError, "CXML2ObjStreamer failed to parse tag: L"},
        {"<L SIZE=\"1\">x</L>", SERI::kStreamFormatError, "CXML2ObjStreamer: found no long in L"},
        // A size from the text far beyond the values stops at the first missing value.
        {"<L SIZE=\"1000000\">1 2 </L>", SERI::kStreamFormatError, "CXML2ObjStreamer: found no long in L"},
        {"<L SIZE=\"1\">1 2 </L>", SERI::kStreamFormatError, "CXML2ObjStreamer: found no end tag for L"},
        {"<L SIZE=\"0\"/>", SERI::kStreamReadWriteError, "CXML2ObjStreamer: the text ends before M"},
        {"<L SIZE=\"0\"/><M>", SERI::kStreamFormatError, "CXML2ObjStreamer: found no TYPE for M"},
        {"<L SIZE=\"0\"/><M TYPE=\"CNowhere\"/>", SERI::kStreamFormatError,
         "CXML2ObjStreamer: could not create the object of M: CNowhere"},
        {"<L SIZE=\"0\"/><M TYPE=\"COther\"/>", SERI::kStreamFormatError,
         "CXML2ObjStreamer: could not create the object of M: COther"},
        {"<L SIZE=\"0\"/><M TYPE=\"NULL\"/><N TYPE=\"CLeaf\"><Value>1 </Value>", SERI::kStreamFormatError,
         "CXML2ObjStreamer failed to parse tag: Label"},
        {"<L SIZE=\"0\"/><M TYPE=\"NULL\"/><N TYPE=\"CLeaf\"><Value>1 </Value><Label>\"\"</Label></M>",
         SERI::kStreamFormatError, "CXML2ObjStreamer: found no end tag for N"},
        {"<L SIZE=\"0\"/><M TYPE=\"NULL\"/><N TYPE=\"CLeaf\"/><Leaves SIZE=\"2\"><Element TYPE=\"CLeaf\"/>"
         "<Other TYPE=\"CLeaf\"/></Leaves>",
         SERI::kStreamFormatError, "CXML2ObjStreamer failed to parse tag: Element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        CDoc doc;
        // The end tag of CDoc is left out on purpose of the case table: each case must fail before
        // the reader would look for it.
        EXPECT_EQ(readXml(std::string("<CDoc ID=\"1\"><A>1 </A>") + c.body, doc), c.status);
        EXPECT_TRUE(anyLineHas(trace.lines(), c.trace));
    }
}

TEST(XmlStreamer, NestingBeyondTheLimitIsAFormatError)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CNest top;
    // Ten levels more than the limit, so the limit is met before the unclosed text runs out. The
    // trace line checked below tells the two apart.
    EXPECT_EQ(readXml(deeplyNested(static_cast<int>(SERI::CXML2ObjStreamer::kMaxDepth) + 10), top),
              SERI::kStreamFormatError);
    EXPECT_TRUE(anyLineHas(trace.lines(), "CXML2ObjStreamer: objects nested too deeply at Inner"));
}

TEST(XmlStreamer, AFailingTypedWriterEndsTheStreamWithStatus2)
{
    CDoc doc;
    doc.fill();
    seritest::TextWriter writer;
    // The first line of kDocText takes 30 bytes with its line break and the line of A takes 14, so
    // the limit of 40 falls inside the element A, early in the document.
    writer.failAfter = 40;
    SERI::CObj2XMLStreamer streamer(&writer, nullptr);
    streamer.streamComplexType(doc);
    EXPECT_EQ(streamer.getStatus(), SERI::kStreamReadWriteError);
    EXPECT_FALSE(streamer.isGood());
    // TextWriter refuses a piece as a whole and stays failed, so no shorter piece that would still
    // fit is added later.
    EXPECT_LE(writer.text.size(), 40u);
}

TEST(XmlStreamer, AWriterWithAnOwnerHandsTheAttributesToTheOwner)
{
    seritest::TokenWriter owner;
    std::string text;
    SERI::CStringBufferWriter writer(text);
    // With an owner given, the context of the streamer leads to the owner's tokens and not to the
    // XML writer.
    SERI::CObj2XMLStreamer streamer(&writer, &owner, nullptr);
    CLeaf leaf(4, "four");
    // Calls serialize() directly, so only the attributes pass through and no frame of the object.
    leaf.serialize(streamer.getContext());
    EXPECT_EQ(owner.tokens, seritest::leafTokens(4, "four"));
    // The flush comes before the check, so XML text held back in the writer would show up.
    writer.flush();
    EXPECT_TRUE(text.empty());
}

} // namespace
