// Backup entries and the version record: the chunks of an object's bytes, the side files of design
// entries, records from outside that do not fit, and the format version that decides all this.
#include "host_link/AUC/CAUCDevice.h"
#include "host_link/AUC/CAUCElementTreePackerData.h"
#include "host_link/AUC/CAUCEntry.h"
#include "host_link/AUC/CAUCExpFileData.h"
#include "host_link/AUC/CAUCVersion.h"
#include "host_link/AUC/tests/AucDeviceTestSupport.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using aucdevtest::CStoreReader;
using aucdevtest::CStoreWriter;
using aucdevtest::CStore;
using aucdevtest::patternBytes;

std::string aucEntryTestXml(SERI::IComplexType& object)
{
    std::string text;
    {
        SERI::CStringBufferWriter writer(text);
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(object);
    }
    return text;
}

std::int32_t aucEntryTestReadXml(SERI::IComplexType& object, const std::string& text)
{
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(object);
    return streamer.getStatus();
}

std::unique_ptr<AUC::CAUCEntry> aucEntryTestPackerEntry(const std::string& name)
{
    auto entry = std::make_unique<AUC::CAUCEntry>(std::make_unique<AUC::CAUCElementTreePackerData>());
    entry->setName(name);
    return entry;
}

std::unique_ptr<AUC::CAUCEntry> aucEntryTestDesignEntry(const std::string& name)
{
    auto entry = std::make_unique<AUC::CAUCEntry>(std::make_unique<AUC::CAUCExpFileData>());
    entry->setName(name);
    return entry;
}

PARI::CParameter* aucEntryTestBytesParameter(std::uint16_t id, const std::string& bytes)
{
    auto array = std::make_unique<BTI::CByteArray>(bytes.size());
    std::memcpy(array->getData(), bytes.data(), bytes.size());
    return new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(std::move(array))));
}

std::string aucEntryTestBytesOf(const PARI::CReadParamSet& set, std::uint16_t id)
{
    PARI::ParameterConstPtr parameter = set.getParameter(id);
    if (parameter.isNull()) {
        return "<none>";
    }
    const BTI::CByteArray& bytes = parameter->getValue(2, true)->getByteArray();
    return std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
}

// Sets the format version in force by reading a version record of that format.
void aucEntryTestUseFormat(AUC::CAUCVersion& version, std::uint32_t format)
{
    const std::string text = "<AUCVersion ID=\"1\" VERSION=\"0\"><AucVersion>" + std::to_string(format) +
                             "</AucVersion>" + (format >= 2 ? "<ApplicationVersion>\"old\"</ApplicationVersion>" : "") +
                             "</AUCVersion>";
    ASSERT_EQ(aucEntryTestReadXml(version, text), SERI::kStreamGood);
    ASSERT_EQ(AUC::CAUCVersion::getAucVersion(), format);
}

TEST(AucEntryChunks, ObjectsGoIntoChunksOfTheTransferSizeAndComeBackByteForByte)
{
    struct Case {
        std::size_t length;
        std::vector<std::uint16_t> chunks;
    };
    for (const Case& c : {Case{5000, {2048, 2048, 904}}, Case{4096, {2048, 2048}}, Case{1, {1}}, Case{0, {}}}) {
        SCOPED_TRACE(c.length);
        const std::string object = patternBytes(c.length, 3);
        auto entry = aucEntryTestPackerEntry("Pattern1");
        entry->backupData(SDDI::DeviceCatalogReaderPtr(new CStoreReader(object)));
        ASSERT_EQ(entry->getChunkCount(), c.chunks.size());

        // Through the device record's XML form and back, as a backup and a restore do.
        AUC::CAUCVersion version;
        const std::string text = aucEntryTestXml(*entry);
        auto read = aucEntryTestPackerEntry("");
        ASSERT_EQ(aucEntryTestReadXml(*read, text), SERI::kStreamGood);
        EXPECT_EQ(read->getEntryName(), "Pattern1");
        EXPECT_EQ(read->getChunkCount(), c.chunks.size());

        CStore store;
        read->restoreData(SDDI::DeviceCatalogWriterPtr(new CStoreWriter(store, "Pattern1", 5)));
        EXPECT_EQ(store.objects["Pattern1"], object);
        EXPECT_EQ(store.writtenIds["Pattern1"], 5) << "the writer's id is the restored object's";
        std::uint8_t buffer[2048];
        EXPECT_EQ(read->getData().readChunk(buffer, sizeof buffer), 0) << "each chunk goes out once";
    }
}

TEST(AucEntryChunks, RecordsFromOutsideWithChunksNoBackupWritesFailTheirRead)
{
    AUC::CAUCVersion version;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // A chunk longer than the transfer buffer, and an empty one.
    for (std::uint16_t length : {std::uint16_t{2049}, std::uint16_t{0}}) {
        SCOPED_TRACE(length);
        auto entry = aucEntryTestPackerEntry("P");
        const std::string bytes = patternBytes(length);
        entry->getData().writeChunk(reinterpret_cast<const std::uint8_t*>(bytes.data()), length);
        auto read = aucEntryTestPackerEntry("");
        EXPECT_EQ(aucEntryTestReadXml(*read, aucEntryTestXml(*entry)), SERI::kStreamFormatError);
    }
    // An element of another type in "Data".
    auto entry = aucEntryTestPackerEntry("P");
    entry->backupData(SDDI::DeviceCatalogReaderPtr(new CStoreReader("abc")));
    std::string text = aucEntryTestXml(*entry);
    ASSERT_NE(text.find("AUCByteArray"), std::string::npos);
    for (std::size_t at = text.find("AUCByteArray"); at != std::string::npos; at = text.find("AUCByteArray", at)) {
        text.replace(at, 12, "AUCByteArrax");
    }
    auto read = aucEntryTestPackerEntry("");
    EXPECT_NE(aucEntryTestReadXml(*read, text), SERI::kStreamGood);
    EXPECT_THAT(capture.text(), testing::HasSubstr("CAUCEntryData: chunk of 2049 bytes refused"));
}

class AucDesignEntries : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(files.path() / "PC_CARD" / "Backup"); }
    std::string file(const std::string& name) const
    {
        std::ifstream in(files.path() / "PC_CARD" / "Backup" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const
    {
        return std::filesystem::exists(files.path() / "PC_CARD" / "Backup" / name);
    }
    fsatest::MachineFilesRoot files{"aucentry"};
};

TEST_F(AucDesignEntries, ColourAndThumbnailGoToSideFilesAndComeBackWithThePrefix)
{
    AUC::CAUCVersion version;
    for (const char* name : {"rose.exp", "ROSE.EXP"}) {
        SCOPED_TRACE(name);
        auto entry = aucEntryTestDesignEntry(name);
        entry->addParameter(aucEntryTestBytesParameter(AUC::CAUCEntry::kColorInformationId, "colours"));
        entry->addParameter(aucEntryTestBytesParameter(AUC::CAUCEntry::kThumbnailId, "bmpPICTURE"));
        entry->addParameter(aucEntryTestBytesParameter(100, "other"));
        const std::string text = aucEntryTestXml(*entry);
        const std::string base = std::string(name).substr(0, 5);
        EXPECT_EQ(file(base + "inf"), "colours");
        EXPECT_EQ(file(base + "bmp"), "PICTURE") << "the prefix stays out of the file";
        EXPECT_EQ(text.find("colours"), std::string::npos) << "the record holds no property";
        EXPECT_EQ(aucEntryTestBytesOf(entry->getPropertySet(), 100), "<none>");

        auto read = aucEntryTestDesignEntry("");
        ASSERT_EQ(aucEntryTestReadXml(*read, text), SERI::kStreamGood);
        const PARI::CReadParamSet properties = read->getPropertySet();
        EXPECT_EQ(aucEntryTestBytesOf(properties, AUC::CAUCEntry::kColorInformationId), "colours");
        EXPECT_EQ(aucEntryTestBytesOf(properties, AUC::CAUCEntry::kThumbnailId), "bmpPICTURE");
        std::filesystem::remove(files.path() / "PC_CARD" / "Backup" / (base + "inf"));
        std::filesystem::remove(files.path() / "PC_CARD" / "Backup" / (base + "bmp"));
    }
}

TEST_F(AucDesignEntries, TheOldFormatWritesNoSideFilesAndKeepsTheRecordsProperties)
{
    AUC::CAUCVersion version;
    aucEntryTestUseFormat(version, 3);
    auto entry = aucEntryTestDesignEntry("rose.exp");
    entry->addParameter(aucEntryTestBytesParameter(AUC::CAUCEntry::kColorInformationId, "colours"));
    const std::string text = aucEntryTestXml(*entry);
    EXPECT_FALSE(exists("rose.inf"));
    files.put("PC_CARD/Backup/rose.inf", "stale");
    auto read = aucEntryTestDesignEntry("");
    ASSERT_EQ(aucEntryTestReadXml(*read, text), SERI::kStreamGood);
    EXPECT_EQ(aucEntryTestBytesOf(read->getPropertySet(), AUC::CAUCEntry::kColorInformationId), "colours");
}

TEST_F(AucDesignEntries, SideFilesTooLongForAParameterGiveNoneAndAWarning)
{
    AUC::CAUCVersion version;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    struct Case {
        const char* file;
        std::size_t length;
        bool kept;
    };
    for (const Case& c : {Case{"a.inf", 65535, true}, Case{"b.inf", 65536, false}, Case{"c.bmp", 65532, true},
                          Case{"d.bmp", 65533, false}, Case{"e.inf", 0, false}}) {
        SCOPED_TRACE(c.file);
        files.put(std::string("PC_CARD/Backup/") + c.file, patternBytes(c.length));
        auto entry = aucEntryTestDesignEntry(std::string(c.file).substr(0, 2) + "exp");
        const std::string text = aucEntryTestXml(*entry);
        ASSERT_EQ(aucEntryTestReadXml(*entry, text), SERI::kStreamGood);
        const PARI::CReadParamSet properties = entry->getPropertySet();
        const bool thumbnail = std::string(c.file).find(".bmp") != std::string::npos;
        const std::string got = aucEntryTestBytesOf(properties, thumbnail ? AUC::CAUCEntry::kThumbnailId
                                                                          : AUC::CAUCEntry::kColorInformationId);
        EXPECT_EQ(got != "<none>", c.kept);
        if (c.kept) {
            EXPECT_EQ(got.size(), c.length + (thumbnail ? 3 : 0));
        }
    }
    EXPECT_THAT(capture.text(), testing::HasSubstr("side file too long for a parameter: PC_CARD/Backup/b.inf"));
    EXPECT_THAT(capture.text(), testing::HasSubstr("PC_CARD/Backup/d.bmp (65533 bytes)"));
}

TEST_F(AucDesignEntries, DesignBytesGoToAFileBesideTheRecordInTheCurrentFormatAndToChunksBefore)
{
    AUC::CAUCVersion version;
    const std::string design = patternBytes(5000, 1);
    auto entry = aucEntryTestDesignEntry("rose.exp");
    entry->backupData(SDDI::DeviceCatalogReaderPtr(new CStoreReader(design)));
    EXPECT_EQ(entry->getChunkCount(), 0u);
    EXPECT_EQ(file("rose.exp"), design);
    CStore store;
    entry->restoreData(SDDI::DeviceCatalogWriterPtr(new CStoreWriter(store, "rose.exp", 1)));
    EXPECT_EQ(store.objects["rose.exp"], design);

    aucEntryTestUseFormat(version, 2);
    auto old = aucEntryTestDesignEntry("tulip.exp");
    old->backupData(SDDI::DeviceCatalogReaderPtr(new CStoreReader(design)));
    EXPECT_EQ(old->getChunkCount(), 3u);
    EXPECT_FALSE(exists("tulip.exp"));
}

TEST(AucVersionRecord, AVersionOneRecordInstallsTheUpdaterUntilTheNextReadOrDestruction)
{
    auto version = std::make_unique<AUC::CAUCVersion>();
    EXPECT_EQ(AUC::CAUCVersion::getAucVersion(), 4u);
    EXPECT_EQ(version->getApplicationVersion(), "EmulatorTolvane300_V32.30.50");
    // Format 1 has no application version: one in the text is not read.
    ASSERT_EQ(aucEntryTestReadXml(*version, "<AUCVersion ID=\"1\" VERSION=\"0\"><AucVersion>1</AucVersion>"
                                            "</AUCVersion>"),
              SERI::kStreamGood);
    EXPECT_TRUE(AUC::CAUCVersion::hasEntryUpdater());
    EXPECT_TRUE(AUC::CAUCVersion::isOlderThanVersion4());
    EXPECT_FALSE(AUC::CAUCVersion::isVersion3OrLater());

    auto entry = aucEntryTestPackerEntry("P");
    entry->addParameter(new PARI::CParameter(78, PARI::VariantPtr(new PARI::CVariant(true))));
    const std::string text = aucEntryTestXml(*entry);
    auto read = aucEntryTestPackerEntry("");
    ASSERT_EQ(aucEntryTestReadXml(*read, text), SERI::kStreamGood);
    PARI::ParameterConstPtr readOnly = read->getPropertySet().getParameter(78);
    ASSERT_FALSE(readOnly.isNull());
    EXPECT_FALSE(readOnly->getValue(2, true)->getBool()) << "the updater's false replaces the stored value";

    aucEntryTestUseFormat(*version, 2);
    EXPECT_FALSE(AUC::CAUCVersion::hasEntryUpdater());

    ASSERT_EQ(aucEntryTestReadXml(*version, "<AUCVersion ID=\"1\" VERSION=\"0\"><AucVersion>1</AucVersion>"
                                            "</AUCVersion>"),
              SERI::kStreamGood);
    {
        AUC::CAUCVersion other;
        EXPECT_EQ(AUC::CAUCVersion::getAucVersion(), 4u);
    }
    EXPECT_FALSE(AUC::CAUCVersion::hasEntryUpdater()) << "destroying any version record removes it";
}

TEST_F(AucDesignEntries, SaveWritesTheCurrentFormatAndLoadReadsItBackOrLeavesTheFormatWithoutAFile)
{
    AUC::CAUCVersion version;
    aucEntryTestUseFormat(version, 1);
    EXPECT_FALSE(version.load()) << "no file on the stick";
    EXPECT_EQ(AUC::CAUCVersion::getAucVersion(), 1u);
    version.save();
    EXPECT_EQ(AUC::CAUCVersion::getAucVersion(), 4u);
    const std::string text = file("AUCVersion.xml");
    EXPECT_THAT(text, testing::HasSubstr("<AucVersion>4 </AucVersion>"));
    EXPECT_THAT(text, testing::HasSubstr("EmulatorTolvane300_V32.30.50"));

    files.put(
        "PC_CARD/Backup/AUCVersion.xml",
        "<AUCVersion ID=\"1\" VERSION=\"0\"><AucVersion>2</AucVersion><ApplicationVersion>\"x\"</ApplicationVersion>"
        "</AUCVersion>");
    EXPECT_TRUE(version.load());
    EXPECT_EQ(AUC::CAUCVersion::getAucVersion(), 2u);

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    files.put("PC_CARD/Backup/AUCVersion.xml", "<AUCVersion ID=\"1\" VERSION=\"0\"><AucVersion>1</Auc");
    EXPECT_FALSE(version.load());
    EXPECT_EQ(AUC::CAUCVersion::getAucVersion(), 2u) << "a damaged file changes nothing";
    EXPECT_FALSE(AUC::CAUCVersion::hasEntryUpdater());
    EXPECT_THAT(capture.text(), testing::HasSubstr("CAUCVersion: could not read PC_CARD/Backup/AUCVersion.xml"));
}

TEST(AucBackupPaths, MakePathInBothLayoutsAndCreateBackupFolderAfterAFlatRestore)
{
    fsatest::MachineFilesRoot files("aucpath");
    struct Case {
        const char* name;
        bool onMedium;
        bool flat;
        const char* path;
    };
    for (const Case& c :
         {Case{"AUCVersion.xml", false, false, "AUCVersion.xml"}, Case{"AUCVersion.xml", false, true, "AUCVersion.xml"},
          Case{"AUCVersion.xml", true, false, "PC_CARD/Backup/AUCVersion.xml"},
          Case{"AUCVersion.xml", true, true, "PC_CARD/AUCVersion.xml"}}) {
        AUC::CAUCDevice::setFlatLayout(c.flat);
        EXPECT_EQ(AUC::CAUCDevice::makePath(c.name, c.onMedium), c.path);
    }
    AUC::CAUCDevice::setFlatLayout(true);
    AUC::CAUCDevice::createBackupFolder();
    EXPECT_FALSE(AUC::CAUCDevice::isFlatLayout());
    EXPECT_TRUE(std::filesystem::is_directory(files.path() / "PC_CARD" / "Backup"));
    AUC::CAUCDevice::createBackupFolder();
    EXPECT_EQ(AUC::CAUCDevice::makePath("x", true), "PC_CARD/Backup/x");
}

} // namespace
