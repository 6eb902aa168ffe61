// The catalog of the XML-file device, listed from a ZIP archive in the working folder: folders
// for sub-directories, designs with the colour information of the host file beside them, other
// members with their MetaParams, unsafe member names left out; what the factory refuses; and the
// entry reader and writer in the XMLENV dialect.
#include "persistence/PLA/CXMLFileNodeFactory.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLA/CXMLFileDeviceReader.h"
#include "persistence/PLA/CXMLFileDeviceWriter.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/tests/FsaTestSupport.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Lists archives through the node factory owned by a catalog folder and checks the names,
// properties and host files that result. The fixture installs the process-wide file access, then
// the archive handler, then a top folder, and takes them down in reverse. Most tests write an
// archive first and then call names() or listing(), which ask the factory for its children and
// order them by name. The last two tests leave the listing for the reader and writer: first the
// file names they form, then an object written and read back.
constexpr std::uint16_t kColourInformation = 79;
constexpr std::uint16_t kLongParameter = 2;

class XMLFileCatalog : public fsatest::MachineRootFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the file access and the archive
        // handler exist only while the machine root does.
        MachineRootFixture::SetUp();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        zipFiles = std::make_unique<PLA::CZIPFileHandler>();
        // The top folder has no parent and owns its factory. The name is given twice, once for the
        // folder's node and once for the factory, which finds the archive by it.
        root = PCC::CatalogFolderPtr(
            new PCC::CCatalogFolder("Practical", nullptr, std::make_unique<PLA::CXMLFileNodeFactory>("Practical")));
    }
    void TearDown() override
    {
        root = PCC::CatalogFolderPtr();
        zipFiles.reset();
        FSAI::IAbstractFactory::deleteInstance();
        MachineRootFixture::TearDown();
    }

    // The reference points into the factory owned by root and is valid only as long as root is.
    PCC::IChildNodeFactory& factory() { return *root->getFactory(); }
    // The listed nodes by name, folders with a trailing "/".
    std::map<std::string, PCC::CatalogNodePtr> listing()
    {
        // The map sorts by character code, capitals before small letters, so "Practical.zip|a.xml"
        // comes before "b.exp" in the expected lists whatever order the factory used.
        std::map<std::string, PCC::CatalogNodePtr> nodes;
        for (const PCC::CatalogNodePtr& node : factory().getChildren()) {
            nodes[node->getNodeName() + (node->isEntry() ? "" : "/")] = node;
        }
        return nodes;
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> result;
        for (const auto& [name, node] : listing()) {
            result.push_back(name);
        }
        return result;
    }

    std::unique_ptr<PLA::CZIPFileHandler> zipFiles;
    PCC::CatalogFolderPtr root;
};

TEST_F(XMLFileCatalog, ListsFoldersDesignsAndMembersWithTheirProperties)
{
    // Designs such as B.EXP are listed under their plain name in lower case, other members with
    // the archive's name and "|" in front. sub/d.xml appears in neither listing, because the
    // folder takes its children from its own sub.zip.
    putFile("work/Practical.zip", platest::makeZip({{"a.xml", platest::memberWithMetaParams(7), true},
                                                    {"B.EXP", "design"},
                                                    {"c.dst", "design"},
                                                    {"plain.xml", "<root><CLeaf ID=\"1\"/></root>"},
                                                    {"sub/", ""},
                                                    {"sub/d.xml", platest::memberWithMetaParams(9)}}));
    // The colour file shares the design's base name and lies in the host folder, not in the
    // archive: b.inf belongs to B.EXP, c.inf to c.dst.
    putFile("work/Practical/b.inf", "RGB");
    putFile("work/Practical/c.inf", "");
    putFile("work/Practical/sub.zip", platest::makeZip({{"e.xml", platest::memberWithMetaParams(5)}}));

    const auto nodes = listing();
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Practical.zip|a.xml", "Practical.zip|plain.xml", "b.exp", "c.dst", "sub/"}))
        << "members inside sub/ belong to the folder's own archive";

    // The 7 comes from the MetaParams inside a.xml; plain.xml has none and so gets no such
    // property.
    const PARI::ParameterConstPtr meta = nodes.at("Practical.zip|a.xml")->getProperty(kLongParameter);
    ASSERT_FALSE(meta.isNull());
    EXPECT_EQ(meta->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), 7);
    EXPECT_FALSE(nodes.at("Practical.zip|plain.xml")->hasProperty(kLongParameter));

    const PARI::ParameterConstPtr colours = nodes.at("b.exp")->getProperty(kColourInformation);
    ASSERT_FALSE(colours.isNull()) << "the design's extension counts without regard to case";
    const BTI::CByteArray& bytes = colours->getValue(PARI::CParameter::eTemporaryLayer, true)->getByteArray();
    // The string is built from pointer and size, since the bytes carry no promise of a terminating
    // zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize()), "RGB");
    EXPECT_FALSE(nodes.at("c.dst")->hasProperty(kColourInformation)) << "an empty colour file gives none";

    // The cast is valid because listing() adds the trailing "/" only to nodes that are not
    // entries.
    PCC::CatalogFolderPtr sub(static_cast<PCC::CCatalogFolder*>(nodes.at("sub/").get()));
    std::vector<std::string> subNames;
    for (const PCC::CatalogNodePtr& node : sub->getFactory()->getChildren()) {
        subNames.push_back(node->getNodeName());
    }
    EXPECT_EQ(subNames, std::vector<std::string>{"Practical\\sub.zip|e.xml"});
}

TEST_F(XMLFileCatalog, MembersThatWouldNameAFileOutsideTheDriveAreLeftOutWithAWarning)
{
    // The names climb with either kind of slash, start at the root or carry a drive letter; the
    // folder climbs out after first going down into a. ok.exp comes last and shows that a refused
    // member does not end the listing.
    putFile("work/Practical.zip", platest::makeZip({{"../up.exp", "x"},
                                                    {"..\\up.xml", "x"},
                                                    {"/abs.xml", "x"},
                                                    {"c:drive.xml", "x"},
                                                    {"a/../../b/", ""},
                                                    {"ok.exp", "x"}}));
    putFile("up.inf", "secret");
    // The capture has to start before names(), as the warnings are traced while the archive is
    // being listed.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(names(), std::vector<std::string>{"ok.exp"});
    const std::string traced = capture.text();
    for (const char* member : {"../up.exp", "..\\up.xml", "/abs.xml", "c:drive.xml"}) {
        EXPECT_NE(traced.find(std::string("left out: Practical.zip|") + member), std::string::npos) << member << "\n"
                                                                                                    << traced;
    }
}

TEST_F(XMLFileCatalog, AnArchiveThatIsMissingIsTriedAgainAtTheNextListing)
{
    // An empty result from a missing archive must not be kept as the final one: the second listing
    // finds x.exp without clearChildren() in between.
    EXPECT_TRUE(factory().getChildren().empty());
    putFile("work/Practical.zip", platest::makeZip({{"x.exp", "x"}}));
    EXPECT_EQ(names(), std::vector<std::string>{"x.exp"});
}

TEST_F(XMLFileCatalog, ChildrenThatWereDroppedAreListedAgain)
{
    putFile("work/Practical.zip", platest::makeZip({{"x.exp", "x"}, {"y.exp", "y"}}));
    ASSERT_EQ(names(), (std::vector<std::string>{"x.exp", "y.exp"}));
    // Clearing must also make the factory forget that it has read the archive; otherwise the next
    // request would return the emptied list.
    factory().clearChildren();
    EXPECT_EQ(names(), (std::vector<std::string>{"x.exp", "y.exp"})) << "not an empty folder";
}

TEST_F(XMLFileCatalog, CreatesOnlyEntriesInMemoryAndDeletesOnlyHostFiles)
{
    putFile("work/Practical.zip", platest::makeZip({{"x.exp", "x"}}));
    putFile("work/Practical/x.exp", "host copy");
    ASSERT_EQ(names(), std::vector<std::string>{"x.exp"});

    EXPECT_TRUE(factory().createFolder("New").isNull());
    // x.exp exists, but as an entry, and the call leaves it in place: its host file is still there
    // to be removed further down.
    EXPECT_FALSE(factory().removeFolder("x.exp"));
    PARI::CRwParamSet properties;
    properties.addParameter(
        PARI::ParameterPtr(new PARI::CParameter(kLongParameter, PARI::VariantPtr(new PARI::CVariant(1)))));
    // The note about ignored properties is traced at the info level, so the level is raised for
    // this one call. The trace object is global, hence the reset straight after it.
    PLA::g_trace.setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    PCC::CatalogEntryPtr made = factory().createEntry("y.exp", properties);
    PLA::g_trace.resetLevel();
    ASSERT_FALSE(made.isNull());
    EXPECT_FALSE(made->hasProperty(kLongParameter));
    EXPECT_NE(capture.text().find("properties are ignored"), std::string::npos) << capture.text();
    EXPECT_TRUE(factory().commit()) << "nothing to store";

    // Both kinds of slash and a bare ".." are refused alike for creating and removing, so a name
    // cannot lead out of the folder's own directory.
    for (const char* refused : {"../x.exp", "a\\x.exp", ".."}) {
        EXPECT_TRUE(factory().createEntry(refused).isNull()) << refused;
        EXPECT_FALSE(factory().removeEntry(refused)) << refused;
    }
    // Removing acts on the host copy, so the second attempt fails even though the archive still
    // contains x.exp.
    EXPECT_TRUE(factory().removeEntry("x.exp"));
    EXPECT_FALSE(std::filesystem::exists(host("work/Practical/x.exp")));
    EXPECT_FALSE(factory().removeEntry("x.exp")) << "the file is gone";
}

TEST(CXMLFileDevice, ReaderAndWriterNameTheEntrysFile)
{
    // No fixture is needed: the names are put together from strings and no file is opened. The
    // entry is given a plain pointer to its parent, so top is declared first and outlives it.
    PCC::CatalogFolderPtr top(
        new PCC::CCatalogFolder("Practical", nullptr, std::make_unique<PLA::CXMLFileNodeFactory>("Practical")));
    PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry("a.xml", top.get()));
    struct Case {
        const char* basePath;
        bool withEntry;
        const char* reader;
        const char* writer;
    };
    // With an empty base path the reader uses the entry's name alone, while the writer still joins
    // all three parts: "" + "\" + "Practical" + "\" + "a.xml". Without an entry both names are
    // empty, whatever the base path.
    const Case cases[] = {
        {"", true, "a.xml", "\\Practical\\a.xml"},
        {"Practical", true, "Practical\\Practical\\a.xml", "Practical\\Practical\\a.xml"},
        {"Practical", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basePath);
        const PCC::CatalogEntryPtr given = c.withEntry ? entry : PCC::CatalogEntryPtr();
        PLA::CXMLFileDeviceReader reader(c.basePath, given);
        PLA::CXMLFileDeviceWriter writer(c.basePath, given);
        EXPECT_EQ(reader.getFileName(), c.reader);
        EXPECT_EQ(writer.getFileName(), c.writer);
        EXPECT_STREQ(reader.getName(), "Win32DeviceReader");
        EXPECT_STREQ(writer.getName(), "Win32DeviceWriter");
    }
}

TEST_F(XMLFileCatalog, AnObjectWrittenToAnEntryReadsBackAndMembersReadThroughTheArchive)
{
    // The writer's path under work is base path, folder name, entry name, so both directory levels
    // are made before it writes.
    std::filesystem::create_directories(host("work/Practical/Practical"));
    PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry("leaf.xml", root.get()));
    MMU::CRcPtr<PLA::CXMLFileDeviceWriter> writer(new PLA::CXMLFileDeviceWriter("Practical", entry));
    seritest::CLeaf written(42, "round trip");
    ASSERT_TRUE(writer->writeObject(written));
    // The file is read while the writer is still alive, so writeObject must have put everything on
    // disk by the time it returns.
    const std::string text = fileText(host("work/Practical/Practical/leaf.xml"));
    EXPECT_NE(text.find("<CLeaf"), std::string::npos) << "XMLENV, chosen by the extension: " << text;

    // The base path must be the writer's; with an empty one the reader would look for leaf.xml by
    // its name alone.
    MMU::CRcPtr<PLA::CXMLFileDeviceReader> reader(new PLA::CXMLFileDeviceReader("Practical", entry));
    seritest::CLeaf read;
    ASSERT_TRUE(reader->readObject(read));
    EXPECT_EQ(read, written);

    putFile("work/Practical.zip", platest::makeZip({{"m.xml", platest::memberWithMetaParams(1), true}}));
    const auto nodes = listing();
    PCC::CatalogEntryPtr member(static_cast<PCC::CCatalogEntry*>(nodes.at("Practical.zip|m.xml").get()));
    // The base path is empty because the member's name, "Practical.zip|m.xml", already leads from
    // the work folder to the archive and into it.
    PLA::CXMLFileDeviceReader memberReader("", member);
    seritest::CLeaf fromZip;
    ASSERT_TRUE(memberReader.readObject(fromZip));
    EXPECT_EQ(fromZip.label, "zip");

    // A reader for a file that does not exist can be created; the failure shows only when
    // readObject returns false.
    PLA::CXMLFileDeviceReader missing("Practical",
                                      PCC::CatalogEntryPtr(new PCC::CCatalogEntry("none.xml", root.get())));
    seritest::CLeaf none;
    EXPECT_FALSE(missing.readObject(none));
}

} // namespace
