// The text file output and input: the form chosen by the file name, the "<root>" wrapper of
// XMLENV files, objects stored and loaded again in each form, and files that are missing, cannot
// be created or end early.
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/IReference.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/tests/FileTestSupport.h"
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

// A small document: a number, a list, a string and a leaf that may be missing.
class CDocument : public SERI::IComplexType {
public:
    const char* getName() const override { return "CDocument"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Count", count);
        SERI::CSimpleCollection<std::vector<double>> list("Values", &values);
        context.addCollection(list);
        SERI::addSimple(context, "Title", title);
        SERI::CComplexAttribute attribute("Leaf", &leaf, &seritest::testFactory());
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }

    std::int32_t count = 0;
    std::vector<double> values;
    std::string title;
    std::unique_ptr<CLeaf> leaf;
    std::uint16_t id = 0;
};

CDocument filledDocument()
{
    CDocument document;
    document.id = 3;
    document.count = -8;
    document.values = {0.25, -1e-300, 3.0};
    document.title = "with \"quotes\" and spaces";
    document.leaf = std::make_unique<seritest::CBranch>();
    document.leaf->value = 11;
    document.leaf->label = "leaf";
    return document;
}

// A reference to a leaf that keeps every leaf it makes for reading.
class CKeptLeafReference : public SERI::IReference {
public:
    CKeptLeafReference() : SERI::IReference("CLeafReference", "CLeaf") {}
    SERI::IComplexType* createTarget() override
    {
        made.push_back(std::make_unique<CLeaf>());
        return made.back().get();
    }
    std::vector<std::unique_ptr<CLeaf>> made;
};

// Refers to a leaf and finishes the stream's references inside its own element, as the packers
// of stored combinations and parameter sets do, so that the leaf is written within it.
class CSelfFinishing : public SERI::IComplexType {
public:
    const char* getName() const override { return "CSelfFinishing"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::CComplexAttribute attribute("Ref", &reference);
        context.addComplex(attribute);
    }
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override
    {
        serialize(streamer.getContext());
        streamer.finishReferences();
        streamer.endObject();
        return streamer;
    }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override
    {
        serialize(streamer.getContext());
        streamer.finishReferences();
        streamer.endObject();
        return streamer;
    }
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}

    CKeptLeafReference reference;
};

class TextFile : public seritest::MachineRootTest {};

TEST(TextFileFormat, IsChosenByTheEndOfTheName)
{
    struct Case {
        const char* name;
        SERI::TextFileFormat format;
    };
    const Case cases[] = {
        {"Settings.XML", SERI::kFormatXmlenv},
        {"notes.Txt", SERI::kFormatNameValue},
        {"table.bin", SERI::kFormatBinary},
        {"xmlfile", SERI::kFormatBinary},
        {"myxml", SERI::kFormatXmlenv},
        {"V:\\Config\\a.xml", SERI::kFormatXmlenv},
        {"xml.backup.xml", SERI::kFormatXmlenv},
        {"notes.txt.bak", SERI::kFormatBinary},
        {"scripts.zip|run.txt", SERI::kFormatNameValue},
        {"", SERI::kFormatBinary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SERI::chooseTextFileFormat(c.name), c.format);
    }
}

TEST_F(TextFile, XmlenvOutputWithNothingWrittenStillHoldsTheRootElement)
{
    {
        SERI::CTextFileOutput output("V:\\Settings.XML", SERI::kFormatByName);
        EXPECT_TRUE(output.isGood());
        EXPECT_EQ(output.getFormat(), SERI::kFormatXmlenv);
    }
    EXPECT_EQ(fileText("V/Settings.XML"), "<root>\r\n</root>\r\n");
}

TEST_F(TextFile, OutputPicksTheFormOfItsName)
{
    CDocument document = filledDocument();
    {
        SERI::CTextFileOutput output("V:\\notes.Txt", SERI::kFormatByName);
        output.streamComplexType(document);
    }
    {
        SERI::CTextFileOutput output("V:\\table.bin", SERI::kFormatByName);
        output.streamComplexType(document);
    }
    EXPECT_EQ(fileText("V/notes.Txt").rfind("CDocument 3 \r\n  Count=-8 \r\n", 0), 0u);
    EXPECT_EQ(fileText("V/table.bin")
                  .rfind(std::string("\x09\x00"
                                     "CDocument\x03\x00",
                                     13),
                         0),
              0u);
}

TEST_F(TextFile, ObjectsReadBackFromEachForm)
{
    for (const char* name : {"V:\\doc.xml", "V:\\doc.txt", "V:\\doc.bin"}) {
        SCOPED_TRACE(name);
        CDocument original = filledDocument();
        {
            SERI::CTextFileOutput output(name, SERI::kFormatByName);
            ASSERT_TRUE(output.isGood());
            output.streamComplexType(original);
            EXPECT_EQ(output.getStatus(), SERI::kStreamGood);
        }
        CDocument copy;
        SERI::CTextFileInput input(name, SERI::kFormatByName);
        ASSERT_TRUE(input.isGood());
        input.streamComplexType(copy);
        EXPECT_EQ(input.getStatus(), SERI::kStreamGood);
        EXPECT_EQ(copy.id, 3);
        EXPECT_EQ(copy.count, -8);
        EXPECT_EQ(copy.values, original.values);
        EXPECT_EQ(copy.title, original.title);
        ASSERT_NE(copy.leaf, nullptr);
        EXPECT_STREQ(copy.leaf->getName(), "CBranch");
        EXPECT_EQ(copy.leaf->value, 11);
    }
}

TEST_F(TextFile, ReferencesFinishedInsideAnObjectAreNotFinishedAgainAtTheDocumentLevel)
{
    CLeaf leaf(4, "four");
    for (const char* name : {"V:\\held.xml", "V:\\held.txt", "V:\\held.bin"}) {
        SCOPED_TRACE(name);
        CSelfFinishing original;
        original.reference.setTarget(&leaf);
        {
            SERI::CTextFileOutput output(name, SERI::kFormatByName);
            output.streamComplexType(original);
            output.finishReferences();
            EXPECT_EQ(output.getStatus(), SERI::kStreamGood);
        }
        CSelfFinishing copy;
        SERI::CTextFileInput input(name, SERI::kFormatByName);
        input.streamComplexType(copy);
        input.finishReferences();
        EXPECT_EQ(input.getStatus(), SERI::kStreamGood);
        ASSERT_EQ(copy.reference.made.size(), 1u);
        EXPECT_EQ(*copy.reference.made.front(), leaf);
    }
    const std::string text = fileText("V/held.xml");
    EXPECT_EQ(text.find("<CLeaf"), text.rfind("<CLeaf")) << text;
    EXPECT_LT(text.find("<CLeaf"), text.find("</CSelfFinishing>")) << text;
}

TEST_F(TextFile, MissingFileGivesAnInputThatReadsNothing)
{
    TraceCapture trace(TraceController::console);
    SERI::CTextFileInput input("V:\\nothing.xml", SERI::kFormatByName);
    EXPECT_FALSE(input.isGood());
    EXPECT_EQ(input.getStatus(), SERI::kStreamReadWriteError);
    CDocument document = filledDocument();
    input.streamComplexType(document);
    input.readObject(document);
    std::int32_t value = 5;
    input.readLong(value);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(document.count, -8) << "the object stays as it was";
    EXPECT_EQ(document.title, "with \"quotes\" and spaces");
}

TEST_F(TextFile, OutputWhoseFileCannotBeCreatedDoesNothing)
{
    TraceCapture trace(TraceController::console);
    SERI::CTextFileOutput output("V:\\no\\such\\folder\\doc.txt", SERI::kFormatByName);
    EXPECT_FALSE(output.isGood());
    EXPECT_EQ(output.getStatus(), SERI::kStreamReadWriteError);
    CDocument document = filledDocument();
    output.streamComplexType(document);
    output.writeLong(1);
    output.writeObject(document);
    output.flush();
}

TEST_F(TextFile, BinaryFileThatEndsEarlyIsAFailedReadWithATrace)
{
    CDocument original = filledDocument();
    {
        SERI::CTextFileOutput output("V:\\doc.bin", SERI::kFormatByName);
        output.streamComplexType(original);
    }
    const std::string whole = fileText("V/doc.bin");
    for (bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copied into memory" : "read through the window");
        putFile("V/cut.bin", whole.substr(0, whole.size() - 5));
        CDocument document;
        TraceCapture trace(TraceController::console);
        SERI::CTextFileInput input("cut.bin", "V:\\", SERI::kFormatByName, copy);
        input.streamComplexType(document);
        EXPECT_EQ(input.getStatus(), SERI::kStreamReadWriteError);
        EXPECT_FALSE(input.isGood());
        std::vector<std::string> lines = trace.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("SERI/Error/Default>"), std::string::npos) << lines[0];
    }
}

TEST_F(TextFile, CallersReaderAndWriterCarryTheForm)
{
    std::string text = "CLeaf 4 \r\n  Value=9 \r\n  Label=\"nine\"\r\n\r\n";
    SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CStringBufferReader(text.data(), static_cast<std::int32_t>(text.size())));
    SERI::CTextFileInput input(reader, SERI::kFormatNameValue);
    CLeaf leaf;
    input.streamComplexType(leaf);
    EXPECT_EQ(input.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(leaf.id, 4);
    EXPECT_EQ(leaf.value, 9);
    EXPECT_EQ(leaf.label, "nine");

    auto* writer = new seritest::TextWriter;
    SERI::CTextFileOutput::WriterPtr shared(writer);
    {
        SERI::CTextFileOutput output(shared, SERI::kFormatNameValue);
        output.streamComplexType(leaf);
    }
    EXPECT_EQ(writer->text, text);
    {
        SERI::CTextFileOutput output(shared, SERI::kFormatByName);
        EXPECT_EQ(output.getFormat(), SERI::kFormatBinary) << "no name to choose by";
    }
}

TEST_F(TextFile, InputCopiesTheFileFoundElsewhere)
{
    CDocument original = filledDocument();
    std::filesystem::create_directories(m_root / "PC_CARD" / "AppData");
    {
        SERI::CTextFileOutput output("PC_CARD\\AppData\\doc.xml", SERI::kFormatByName);
        output.streamComplexType(original);
    }
    CDocument copy;
    SERI::CTextFileInput input("doc.xml", "V:\\Settings", SERI::kFormatByName, true);
    input.streamComplexType(copy);
    EXPECT_EQ(input.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(copy.title, original.title);
    EXPECT_EQ(fileText("work/doc.xml"), fileText("PC_CARD/AppData/doc.xml"));
}

} // namespace
