// The name-value text form: the exact bytes the writer puts down, reading them back, and the
// reader's answers to text that lacks or garbles what an object declares.
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CObj2StringStreamer.h"
#include "serialisation/SERI/CString2ObjStreamer.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CStringBuffer.h"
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

using seritest::CLeaf;
using kvdtest::TraceCapture;
using kvdtest::TraceController;

// T holds the unsigned short A, the collection L of longs, the string S, the bool B and the
// collection C of characters; each only when asked for, so that the lines stay short.
class CNameValueT : public SERI::IComplexType {
public:
    // One bit each, to be joined with |; kS | kC is 20 and streams S and C.
    enum Part { kA = 1, kL = 2, kS = 4, kB = 8, kC = 16 };
    // Text written with some parts has to be read by an object made with the same parts, because
    // the reader expects exactly the attributes that serialize names.
    explicit CNameValueT(int parts) : m_parts(parts) {}
    const char* getName() const override { return "T"; }
    // The order of the blocks is the order in the text, whatever the order in which the parts were
    // joined.
    void serialize(SERI::ISerContext& context) override
    {
        if (m_parts & kA) {
            SERI::addSimple(context, "A", a);
        }
        if (m_parts & kL) {
            // The collection object is a short-lived wrapper; the values go to and from the member
            // it points to.
            SERI::CSimpleCollection<std::vector<std::int32_t>> list("L", &l);
            context.addCollection(list);
        }
        if (m_parts & kS) {
            SERI::addSimple(context, "S", s);
        }
        if (m_parts & kB) {
            SERI::addSimple(context, "B", b);
        }
        if (m_parts & kC) {
            SERI::CSimpleCollection<std::vector<char>> chars("C", &c);
            context.addCollection(chars);
        }
    }
    std::uint16_t getObjectId() const override { return id; }
    // Stores the ID, unlike the setters of the other test objects here, so that a test can see
    // whether the ID in the text arrived.
    void setObjectId(std::uint16_t objectId) override { id = objectId; }

    std::uint16_t a = 0;
    std::vector<std::int32_t> l;
    std::string s;
    bool b = false;
    std::vector<char> c;
    std::uint16_t id = 0;

private:
    int m_parts;
};

// N holds the dynamic complex attribute D (a leaf of the test factory) and the embedded E.
class CN : public SERI::IComplexType {
public:
    const char* getName() const override { return "N"; }
    void serialize(SERI::ISerContext& context) override
    {
        // With the factory and the address of the owning pointer, a read can make an object of the
        // named class, replace it, or leave none.
        SERI::CComplexAttribute dynamic("D", &d, &seritest::testFactory());
        context.addComplex(dynamic);
        // No factory here: the object exists as a member, so the text has to name a type and NULL
        // is refused.
        SERI::CComplexAttribute embedded("E", &e);
        context.addComplex(embedded);
    }
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}

    std::unique_ptr<CLeaf> d;
    CLeaf e;
};

// For writes that should succeed, as it expects a good status itself; a test of a failing writer
// has to build its own streamer.
template <class Object>
std::string write(Object& object)
{
    std::string text;
    SERI::CStringBufferWriter typed(text);
    SERI::CObj2StringStreamer writer(&typed, nullptr);
    writer.streamComplexType(object);
    EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
    // Without this the returned text could lack its end.
    typed.flush();
    return text;
}

// Reads the object from the text and answers the status.
template <class Object>
std::int32_t read(const std::string& text, Object& object)
{
    SERI::CStringBufferReader typed(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CString2ObjStreamer reader(&typed, nullptr);
    reader.streamComplexType(object);
    return reader.getStatus();
}

TEST(NameValueForm, ObjectIsTypeNameAndIdThenIndentedAttributesThenAnEmptyLine)
{
    CNameValueT t(CNameValueT::kA);
    t.id = 7;
    t.a = 12;
    const std::string text = write(t);
    // A number is followed by a space before the line end, attributes are indented by two spaces,
    // and the last empty line closes the object.
    EXPECT_EQ(text, "T 7 \r\n  A=12 \r\n\r\n");

    CNameValueT copy(CNameValueT::kA);
    EXPECT_EQ(read(text, copy), SERI::kStreamGood);
    EXPECT_EQ(copy.id, 7);
    EXPECT_EQ(copy.a, 12);
}

TEST(NameValueForm, CollectionIsOneLineOfCountAndValues)
{
    CNameValueT t(CNameValueT::kL);
    t.l = {1, 2};
    const std::string text = write(t);
    EXPECT_EQ(text, "T 0 \r\n  L 2 =1 2 \r\n\r\n");
    CNameValueT copy(CNameValueT::kL);
    // Longer than the collection in the text, to show that reading replaces the old values and
    // leaves no third one behind.
    copy.l = {9, 9, 9};
    EXPECT_EQ(read(text, copy), SERI::kStreamGood);
    EXPECT_EQ(copy.l, (std::vector<std::int32_t>{1, 2}));
}

TEST(NameValueForm, StringsAreQuotedWithEscapesAndCharactersKeepTheirSpaces)
{
    CNameValueT t(CNameValueT::kS | CNameValueT::kC);
    t.s = "a\"b";
    t.c = {'a', ' ', 'b'};
    const std::string text = write(t);
    // The quote inside S is written as backslash and quote, and no space follows the closing
    // quote. In C each character is followed by a space: "a ", then the space itself as two
    // spaces, then "b ", which puts three spaces between a and b. The count of 3 tells the reader
    // that the middle one is a value.
    EXPECT_EQ(text, "T 0 \r\n  S=\"a\\\"b\"\r\n  C 3 =a   b \r\n\r\n");
    CNameValueT copy(CNameValueT::kS | CNameValueT::kC);
    EXPECT_EQ(read(text, copy), SERI::kStreamGood);
    EXPECT_EQ(copy.s, "a\"b");
    EXPECT_EQ(copy.c, (std::vector<char>{'a', ' ', 'b'}))
        << "the space the writer puts after a character is passed over";
}

TEST(NameValueForm, SimpleAttributeIsFoundByItsName)
{
    const std::string line = "B=1";
    bool value = false;
    SERI::CSimpleAttribute<bool> b("B", &value, true);
    // The attribute is read alone, with no object line before it; 3 is the length of "B=1".
    SERI::CStringBufferReader typed(line.data(), 3);
    SERI::CString2ObjStreamer reader(&typed, nullptr);
    reader.streamSimple(b);
    EXPECT_EQ(reader.getStatus(), SERI::kStreamGood);
    EXPECT_TRUE(value);

    // The same line for an attribute of another name: a format error, and the value still read.
    value = false;
    // Bound to the same variable, which was just set back to false, so that true at the end can
    // only come from this second read.
    SERI::CSimpleAttribute<bool> c("C", &value, true);
    SERI::CStringBufferReader other(line.data(), 3);
    SERI::CString2ObjStreamer otherReader(&other, nullptr);
    TraceCapture trace(TraceController::console);
    otherReader.streamSimple(c);
    EXPECT_EQ(otherReader.getStatus(), SERI::kStreamFormatError);
    EXPECT_TRUE(value);
}

TEST(NameValueForm, ComplexAttributesNameTheirTypeOrNull)
{
    CN n;
    n.e.value = 3;
    n.e.label = "x";
    std::string text = write(n);
    // A nested object is given by its type name without an ID, and its attributes are indented by
    // four spaces.
    EXPECT_EQ(text, "N 1 \r\nD=NULL\r\nE=CLeaf\r\n    Value=3 \r\n    Label=\"x\"\r\n\r\n");

    // An object of a derived class in a pointer to CLeaf: the text has to carry the actual class,
    // or the read would bring back a plain CLeaf.
    n.d = std::make_unique<seritest::CBranch>();
    n.d->value = -4;
    text = write(n);
    CN copy;
    EXPECT_EQ(read(text, copy), SERI::kStreamGood);
    // Ends the test here, as the next lines go through the pointer.
    ASSERT_NE(copy.d, nullptr);
    EXPECT_STREQ(copy.d->getName(), "CBranch");
    EXPECT_EQ(copy.d->value, -4);
    EXPECT_EQ(copy.e.label, "x");

    // And back to no object.
    CN empty;
    // The copy still holds the CBranch of the first read, so this shows that NULL removes an
    // object already there.
    EXPECT_EQ(read(write(empty), copy), SERI::kStreamGood);
    EXPECT_EQ(copy.d, nullptr);
}

TEST(NameValueForm, TextThatDoesNotFitTheObjectEndsTheReadWithAStatus)
{
    struct Case {
        const char* name;
        int parts;
        std::string text;
        // The two statuses don't simply divide early ends from wrong content. An absent equals
        // sign, or an end where an attribute or value is due, gives kStreamReadWriteError, while a
        // type name cut short or a string left open gives kStreamFormatError.
        std::int32_t status;
    };
    // The names are compared over their whole length: "TT" and "AB" begin with the expected name
    // and are still refused. For the shorter name A has to read well first, so that the line "=1",
    // with an empty name, meets B. The collection with a count of 3 and two values finds the line
    // end where the third is due.
    const Case cases[] = {
        {"empty text", CNameValueT::kA, "", SERI::kStreamReadWriteError},
        {"other type", CNameValueT::kA, "X 7 \r\n  A=12 \r\n", SERI::kStreamFormatError},
        {"type name cut", CNameValueT::kA, "T", SERI::kStreamFormatError},
        {"type name longer", CNameValueT::kA, "TT 7 \r\n", SERI::kStreamFormatError},
        {"no ID", CNameValueT::kA, "T x\r\n", SERI::kStreamFormatError},
        {"no equals sign", CNameValueT::kA, "T 7 \r\n  A 12 \r\n", SERI::kStreamReadWriteError},
        {"no number", CNameValueT::kA, "T 7 \r\n  A=x \r\n", SERI::kStreamFormatError},
        {"text ends before the value", CNameValueT::kA, "T 7 \r\n  A=", SERI::kStreamReadWriteError},
        {"text ends before the attribute", CNameValueT::kA, "T 7 \r\n", SERI::kStreamReadWriteError},
        {"name longer", CNameValueT::kA, "T 7 \r\n  AB=12 \r\n", SERI::kStreamFormatError},
        {"name shorter", CNameValueT::kA | CNameValueT::kB, "T 7 \r\n  A=1 \r\n  =1 \r\n", SERI::kStreamFormatError},
        {"string not closed", CNameValueT::kS, "T 0 \r\n  S=\"abc", SERI::kStreamFormatError},
        {"string ends after a backslash", CNameValueT::kS, "T 0 \r\n  S=\"abc\\", SERI::kStreamFormatError},
        {"collection of another name", CNameValueT::kL, "T 0 \r\n  K 2 =1 2 \r\n", SERI::kStreamFormatError},
        {"collection without count", CNameValueT::kL, "T 0 \r\n  L x =1 \r\n", SERI::kStreamFormatError},
        {"collection without equals sign", CNameValueT::kL, "T 0 \r\n  L 2 1 2", SERI::kStreamReadWriteError},
        {"collection with fewer values", CNameValueT::kL, "T 0 \r\n  L 3 =1 2 \r\n", SERI::kStreamFormatError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNameValueT t(c.parts);
        TraceCapture trace(TraceController::console);
        EXPECT_EQ(read(c.text, t), c.status);
        std::vector<std::string> lines = trace.lines();
        // An ASSERT, because the next line takes the first element.
        ASSERT_FALSE(lines.empty());
        // A search from the back limited to position 0 asks whether the line begins with this
        // prefix.
        EXPECT_EQ(lines[0].rfind("SERI/Error/Default> ", 0), 0u) << lines[0];
    }
}

TEST(NameValueForm, ObjectOfAnotherTypeIsLeftAsItWas)
{
    CNameValueT t(CNameValueT::kA);
    // Both differ from the 12 and the 7 in the text, so a value taken over would be seen.
    t.a = 5;
    t.id = 9;
    const std::string text = "X 7 \r\n  A=12 \r\n";
    // The reader is built here and not through read(), because its position is looked at after the
    // refusal.
    SERI::CStringBufferReader typed(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CString2ObjStreamer reader(&typed, nullptr);
    TraceCapture trace(TraceController::console);
    reader.streamComplexType(t);
    EXPECT_EQ(reader.getStatus(), SERI::kStreamFormatError);
    EXPECT_EQ(t.a, 5);
    EXPECT_EQ(t.id, 9);
    EXPECT_EQ(typed.getCurrentPos(), 0) << "the cursor goes back to where the object was expected";
}

TEST(NameValueForm, ObjectsThatCannotBeMadeAreFormatErrors)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // The first row fails in making D, the second gets past D and fails at E, and the third fails
    // at the name of the first attribute. D was empty before and has to be empty after each of
    // them.
    const Case cases[] = {
        {"unknown type", "N 1 \r\nD=CUnknown\r\nE=CLeaf\r\n"},
        {"no object for the embedded member", "N 1 \r\nD=NULL\r\nE=NULL\r\n"},
        {"other attribute name", "N 1 \r\nX=NULL\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CN n;
        TraceCapture trace(TraceController::console);
        EXPECT_EQ(read(c.text, n), SERI::kStreamFormatError);
        EXPECT_EQ(n.d, nullptr);
    }
}

TEST(NameValueForm, DeeplyNestedTextIsRefusedWithoutExhaustingTheStack)
{
    std::string text = "CNode 0 \r\n";
    // Each line opens one more object inside the last one, and each level is a further nested call
    // of the reader.
    for (int i = 0; i < 5000; ++i) {
        text += "Child=CNode\r\n";
    }
    // The chain is properly closed, so its depth is the one thing left to refuse.
    text += "Child=NULL\r\n";
    seritest::CChainNode root("CNode");
    TraceCapture trace(TraceController::console);
    EXPECT_EQ(read(text, root), SERI::kStreamFormatError);

    // A chain below the limit reads.
    std::string shallow = "CNode 0 \r\n";
    // The limit itself is not fixed by this test; it lies somewhere from 10 up to below 5000.
    for (int i = 0; i < 10; ++i) {
        shallow += "Child=CNode\r\n";
    }
    shallow += "Child=NULL\r\n";
    seritest::CChainNode chain("CNode");
    EXPECT_EQ(read(shallow, chain), SERI::kStreamGood);
    int depth = 0;
    // Counting starts at the root's child, so ten Child lines give 10 and the root is left out.
    for (const seritest::CChainNode* node = chain.child.get(); node != nullptr; node = node->child.get()) {
        ++depth;
    }
    EXPECT_EQ(depth, 10);
}

TEST(NameValueForm, FailingTypedWriterSetsTheWriteErrorStatus)
{
    CNameValueT t(CNameValueT::kA | CNameValueT::kS);
    t.s = "a long enough text";
    seritest::TextWriter typed;
    // Has to be reached within what this object writes, or the write would succeed; the long
    // string makes sure there is enough.
    typed.failAfter = 12;
    SERI::CObj2StringStreamer writer(&typed, nullptr);
    TraceCapture trace(TraceController::console);
    writer.streamComplexType(t);
    EXPECT_EQ(writer.getStatus(), SERI::kStreamReadWriteError);
    // The short question has to agree with the status.
    EXPECT_FALSE(writer.isGood());
}

} // namespace
