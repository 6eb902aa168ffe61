// The class catalog: taken in once from its XML import file on the internal drive and read from
// "ClassCatalog.oba" afterwards, held sorted by name and found in any letter case; malformed
// catalogs leave the usable classes or none, never a stopped process; and the factory catalog in
// data/ is one that the machine can use.
#include "persistence/PLA/CClassCatalog.h"

#include "framework/testsupport/TraceCapture.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CClassClass.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CZIPClassClass.h"
#include "persistence/PLA/testsupport/CatalogDocuments.h"
#include "persistence/tests/FsaTestSupport.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using PLA::CClassCatalog;
using platest::catalogDocument;
using platest::entry;

// No catalog is held here: building a CClassCatalog is the load itself, so a test builds one at
// the moment when the import file and the archive are to be looked at. The file factory has to be
// in place before that.
class ClassCatalog : public fsatest::MachineRootFixture {
protected:
    void SetUp() override
    {
        MachineRootFixture::SetUp();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
    }
    void TearDown() override
    {
        FSAI::IAbstractFactory::deleteInstance();
        MachineRootFixture::TearDown();
    }
    static std::vector<std::string> names(const CClassCatalog& catalog)
    {
        std::vector<std::string> result;
        // The classes keep the order of the catalog, so a comparison with this result checks the
        // sorting as well as the content.
        for (const PLA::IClassClass* entry : catalog.getClasses()) result.push_back(entry->getClassName());
        return result;
    }
    // The 1 behind the prefix is the object id of the catalog, and V is the folder under the test
    // root that stands for the internal drive.
    const std::string importFile = std::string("V/") + platest::kPrefix + "1.xml";
};

TEST_F(ClassCatalog, TheImportFileIsTakenInOnceAndTheArchiveReadAfterwards)
{
    // The entries stand unsorted, as Utility, Personal and MyCombination, so the sorted result
    // below cannot come from their order in the file.
    putFile(importFile, catalogDocument(entry(12, "Utility") + entry(7, "Personal", "Stitches.oba", "Imp\\Personal") +
                                        entry(8, "MyCombination")));
    std::vector<std::string> first;
    {
        // The inner scope ends this catalog before the second one is built, which then has to get
        // its classes from disk.
        CClassCatalog catalog;
        EXPECT_EQ(CClassCatalog::getImportFilePrefix(), platest::kPrefix);
        first = names(catalog);
        EXPECT_EQ(first, (std::vector<std::string>{"MYCOMBINATION", "PERSONAL", "UTILITY"}));
        for (const char* spelling : {"Personal", "PERSONAL", "pErSoNaL"}) {
            SCOPED_TRACE(spelling);
            const PLA::IClassClass* personal = catalog.findClass(spelling);
            ASSERT_NE(personal, nullptr);
            EXPECT_EQ(personal->getArchiveName(), "Stitches.oba");
            EXPECT_EQ(personal->getImportFileName(), "Imp\\Personal");
        }
        EXPECT_EQ(catalog.findClass("Practical"), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(host(importFile))) << "consumed where it was found";
    EXPECT_FALSE(std::filesystem::exists(host(std::string("work/") + platest::kPrefix + "1.xml")));
    ASSERT_TRUE(std::filesystem::exists(host("work/ClassCatalog.oba")));

    // With the import file gone, the archive is the source left for the same three names.
    CClassCatalog again;
    EXPECT_EQ(names(again), first) << "read from the archive";
    const auto* utility = dynamic_cast<const PLA::CClassClass*>(again.findClass("utility"));
    ASSERT_NE(utility, nullptr);
    EXPECT_EQ(utility->getClassId(), 12);
    EXPECT_EQ(CClassCatalog::findImportFileName("Personal"), "Imp\\Personal");
    // An unknown class gives an empty import name here, where findClass gives a null pointer.
    EXPECT_EQ(CClassCatalog::findImportFileName("Nothing"), "");
}

TEST_F(ClassCatalog, ANewImportFileReplacesTheStoredCatalog)
{
    putFile(importFile, catalogDocument(entry(12, "Utility")));
    {
        // This catalog is built just to store Utility. It uses up the import file, so the next
        // putFile lays down a new one beside a filled archive.
        CClassCatalog catalog;
    }
    // The v attribute names the type to create. This kind of entry has no class id and names a
    // folder and a zip archive instead.
    const std::string zipClass = "<Element v=\"CZIPClassClass\"><Name>\"Practical\"</Name><Directory>\"Practical\""
                                 "</Directory><ArchiveName>\"Practical.zip\"</ArchiveName><ImportFileName>\"Practical"
                                 "\"</ImportFileName><FileExt>\".xml\"</FileExt></Element>";
    putFile(importFile, catalogDocument(entry(20, "Quilt") + zipClass));
    CClassCatalog catalog;
    EXPECT_EQ(names(catalog), (std::vector<std::string>{"PRACTICAL", "QUILT"}));
    EXPECT_NE(dynamic_cast<const PLA::CZIPClassClass*>(catalog.findClass("Practical")), nullptr);
    // The new file replaces the stored catalog as a whole, so its classes are not merged with the
    // old ones.
    EXPECT_EQ(catalog.findClass("Utility"), nullptr);
}

TEST_F(ClassCatalog, AMalformedImportFileLeavesTheStoredCatalogOrNoneAndNeverStops)
{
    // The names in kept are in upper case and sorted, as the catalog gives them, and traced is a
    // part of the trace text. An empty traced is found at position 0 of any text, so such a case
    // asks nothing of the trace.
    struct Case {
        const char* what;
        std::string document;
        bool storedBefore; // a catalog {Alpha} was taken in before
        std::vector<std::string> kept;
        const char* traced;
    };
    const std::string unknownKind = catalogDocument(entry(4, "Beta") + "<Element v=\"CBogus\"><X>1 </X></Element>");
    const std::string truncated = catalogDocument(entry(4, "Beta")).substr(0, 120);
    // The file is named as object 1; stored as object 2, it would be found by no later load.
    std::string otherId = catalogDocument(entry(4, "Beta"));
    // Both spellings of the ID attribute are six characters long, so the rest of the document
    // stays as it was.
    otherId.replace(otherId.find("ID=\"1\""), 6, "ID=\"2\"");
    // Three of the broken documents appear twice, once over a stored Alpha and once over nothing:
    // in the first case the old catalog stays, in the second the catalog is empty. In the last
    // case the class with id 0 is dropped alone, and Gamma beside it stays.
    const Case cases[] = {
        {"an entry of an unknown kind", unknownKind, true, {"ALPHA"}, "failed create CComplexAttribute"},
        {"a truncated document", truncated, true, {"ALPHA"}, ""},
        {"not XML at all", "\x01\x02 plainly not a catalog", true, {"ALPHA"}, ""},
        {"a wrong root object", "<?xml version=\"1.0\"?><root><OTHER ID=\"1\"></OTHER></root>", true, {"ALPHA"}, ""},
        {"an unknown kind and nothing stored", unknownKind, false, {}, "Class catalog could not be loaded"},
        {"a truncated document and nothing stored", truncated, false, {}, "Class catalog could not be loaded"},
        {"a catalog id other than 1",
         otherId,
         true,
         {"ALPHA"},
         "An import file holds another object than its name says, it is not taken in: "},
        {"a catalog id other than 1 and nothing stored", otherId, false, {}, "holds object 2"},
        {"an archive class without a class id",
         catalogDocument(entry(0, "NoId") + entry(5, "Gamma")),
         false,
         {"GAMMA"},
         "no class id for the class NOID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without an archive. With storedBefore set, building the catalog takes
        // Alpha in and uses up that import file, so the malformed file written next is the one
        // that the tested load finds.
        std::filesystem::remove(host("work/ClassCatalog.oba"));
        if (c.storedBefore) {
            putFile(importFile, catalogDocument(entry(3, "Alpha")));
            CClassCatalog stored;
        }
        putFile(importFile, c.document);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        CClassCatalog catalog;
        EXPECT_EQ(names(catalog), c.kept);
        EXPECT_NE(capture.text().find(c.traced), std::string::npos) << capture.text();
        // What was taken in is what a later load reads.
        CClassCatalog again;
        EXPECT_EQ(names(again), c.kept);
        // A refused file may still lie on the drive at this point; remove simply answers false
        // when there is none.
        std::filesystem::remove(host(importFile));
    }
}

TEST_F(ClassCatalog, ADamagedArchiveGivesAnEmptyCatalog)
{
    putFile(importFile, catalogDocument(entry(3, "Alpha") + entry(4, "Beta")));
    {
        CClassCatalog catalog;
    }
    // The record's body, behind its 8-byte header, is overwritten with noise.
    std::string bytes = fileText(host("work/ClassCatalog.oba"));
    // More than 20 bytes means that there is a body behind the header to overwrite.
    ASSERT_GT(bytes.size(), 20u);
    // The noise is the same on each run: byte 8 becomes 8 * 37 = 296, which is cut to 40.
    for (std::size_t i = 8; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37);
    putFile("work/ClassCatalog.oba", bytes);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CClassCatalog catalog;
    // The first load used up the import file and no factory folder is set, so there is nothing to
    // take the classes in from again. The constructor still returns, and the catalog answers
    // lookups with null.
    EXPECT_TRUE(catalog.getClasses().empty());
    EXPECT_EQ(catalog.findClass("Alpha"), nullptr);
    EXPECT_NE(capture.text().find("Class catalog could not be loaded"), std::string::npos) << capture.text();
}

TEST_F(ClassCatalog, TheFactoryCatalogServesTheMachinesClasses)
{
    const std::filesystem::path factoryData(kvdtest::factoryDataDir());
    // The factory file is copied to the test drive, so the load uses up the copy and leaves the
    // factory data as it is.
    putFile(importFile, fileText(factoryData / "V" / CClassCatalog::versionedImportFileName()));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CClassCatalog catalog;
    EXPECT_EQ(capture.text().find("Error"), std::string::npos) << capture.text();

    std::set<std::uint16_t> ids;
    for (const PLA::IClassClass* entry : catalog.getClasses()) {
        SCOPED_TRACE(entry->getClassName());
        const auto* archived = dynamic_cast<const PLA::CClassClass*>(entry);
        // This rules out zip entries as well: each class of the factory catalog has to be a
        // CClassClass, with a free object id and an archive name.
        ASSERT_NE(archived, nullptr);
        EXPECT_GT(archived->getClassId(), 1) << "class id 1 is the catalog's";
        EXPECT_TRUE(ids.insert(archived->getClassId()).second) << "class ids are unique";
        EXPECT_FALSE(archived->getNextObjectIds().empty());
        EXPECT_FALSE(entry->getArchiveName().empty());
    }
    for (const char* name :
         {"ParameterSet", "PropertyStream", "ExpressionNamespace", "Personal", "MyCombination", "Practical", "Utility",
          "INTERN_SEW_STITCHES", "INTERN_EBY_DESIGNS", "UMS", "TTA", "VFM::CKeyCodeMap"}) {
        EXPECT_NE(catalog.findClass(name), nullptr) << name;
    }
    EXPECT_EQ(catalog.findClass("ExpressionNamespace")->getImportFileName(), "Emulator\\Machine");
    EXPECT_EQ(catalog.findClass("Practical")->getArchiveName().find(".zip"), std::string::npos)
        << "the Practical stitches live in an object archive";
}

} // namespace

namespace {

// A machine with a factory data set: a stored catalog that is damaged or gone is kept aside and
// taken in again from the factory import file, so the machine never starts without classes.
TEST_F(ClassCatalog, ADamagedOrMissingArchiveIsTakenInAgainFromTheFactoryCatalog)
{
    const std::string factoryCatalog = catalogDocument(entry(3, "Alpha") + entry(4, "Beta"));
    const std::filesystem::path factory = host("tmp/factory");
    std::filesystem::create_directories(factory / "V");
    // The stream is a temporary that is closed at the end of the statement, so the file is
    // complete before a catalog looks for it.
    std::ofstream(factory / importFile, std::ios::binary) << factoryCatalog;
    // The folder is a process-wide setting and is emptied at the end of the test, so that later
    // tests run without factory data.
    platform::setFactoryDataFolder(factory.string());

    enum class Damage { noise, cut, deleted };
    struct Case {
        Damage damage;
        const char* traced;
    };
    const Case cases[] = {
        {Damage::noise, "Factory file work/ClassCatalog.oba holds a record that does not decode: kept as "
                        "work/ClassCatalog.oba.damaged; its objects are taken in again from the factory import files"},
        {Damage::cut, "Factory file work/ClassCatalog.oba has lost records: kept as work/ClassCatalog.oba.damaged;"},
        {Damage::deleted, "Factory file work/ClassCatalog.oba is missing; its objects are taken in again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.traced);
        // The same archive is damaged in each round, so what is remembered of files already mended
        // is dropped first; a round must not depend on the one before.
        platform::forgetMendedFactoryFiles();
        std::filesystem::remove(host("work/ClassCatalog.oba"));
        std::filesystem::remove(host("work/ClassCatalog.oba.damaged"));
        // The seeding makes a real archive and uses up this import file. The drive then holds no
        // copy of it, and the tested load has to go to the factory folder.
        putFile(importFile, factoryCatalog);
        {
            CClassCatalog seeded;
        }
        std::string bytes = fileText(host("work/ClassCatalog.oba"));
        switch (c.damage) {
        case Damage::noise:
            for (std::size_t i = 8; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37);
            putFile("work/ClassCatalog.oba", bytes);
            break;
        case Damage::cut:
            putFile("work/ClassCatalog.oba", bytes.substr(0, bytes.size() / 2));
            break;
        case Damage::deleted:
            std::filesystem::remove(host("work/ClassCatalog.oba"));
            break;
        }
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        CClassCatalog catalog;
        EXPECT_EQ(names(catalog), (std::vector<std::string>{"ALPHA", "BETA"}));
        EXPECT_NE(capture.text().find("PLA/Error/Default> " + std::string(c.traced)), std::string::npos)
            << capture.text();
        EXPECT_EQ(capture.text().find("could not be loaded"), std::string::npos) << capture.text();
        // A deleted archive leaves nothing to put aside, so the .damaged file appears for noise
        // and cut but not for deleted.
        EXPECT_EQ(std::filesystem::exists(host("work/ClassCatalog.oba.damaged")), c.damage != Damage::deleted);
        EXPECT_FALSE(std::filesystem::exists(host(importFile))) << "taken in again";
        CClassCatalog again;
        EXPECT_EQ(names(again), (std::vector<std::string>{"ALPHA", "BETA"})) << "stored again";
    }

    // An archive that reads as intact but lacks the catalog (as one cut exactly behind a whole
    // record does) lost it: the catalog is never removed, so it is taken in again as well.
    platform::forgetMendedFactoryFiles();
    std::filesystem::remove(host("work/ClassCatalog.oba"));
    std::filesystem::remove(host("work/ClassCatalog.oba.damaged"));
    ASSERT_FALSE(std::filesystem::exists(host(importFile))) << "taken in before";
    // The archive gets one intact record, object 3 of class 7, which is not the catalog. The
    // temporary archive object is gone before the load begins.
    ASSERT_TRUE(PLA::CFlashFileArchive("ClassCatalog.oba").writeObjectData(7, 3, "another object"));
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        CClassCatalog lacking;
        EXPECT_EQ(names(lacking), (std::vector<std::string>{"ALPHA", "BETA"}));
        EXPECT_NE(capture.text().find("PLA/Error/Default> Factory file work/ClassCatalog.oba has lost records: kept as "
                                      "work/ClassCatalog.oba.damaged;"),
                  std::string::npos)
            << capture.text();
    }
    EXPECT_FALSE(std::filesystem::exists(host(importFile)));
    platform::setFactoryDataFolder("");
}

} // namespace
