// The real program's class catalog: on a fresh machine root the first start takes in the factory
// catalog's import file from the internal drive, stores it as "ClassCatalog.oba" in the working
// folder and deletes the file; the second start finds no import file and reads the archive,
// which it leaves as it is. Both runs stay in Sewing and end in order.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CClassCatalog.h"
#include "platform/MachineRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using apptest::fileBytes;
using apptest::RunningProgram;

// The classes of the catalog stored under the machine root, read as the program reads them.
std::vector<std::string> storedClasses(const std::string& root, std::string& expressionImportName)
{
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
    platform::setMachineRoot(root);
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
    std::vector<std::string> names;
    {
        PLA::CClassCatalog catalog;
        for (const PLA::IClassClass* entry : catalog.getClasses()) names.push_back(entry->getClassName());
        if (const PLA::IClassClass* expressions = catalog.findClass("ExpressionNamespace")) {
            expressionImportName = expressions->getImportFileName();
        }
    }
    FSAI::IAbstractFactory::deleteInstance();
    platform::setMachineRoot("");
    OSSI::IOSServiceMGR::deleteInstance();
    return names;
}

TEST(ClassCatalogEndToEnd, TheFirstStartBuildsTheCatalogArchiveAndTheSecondReadsIt)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    const fs::path archive = fs::path(root) / "work" / "ClassCatalog.oba";
    const fs::path importFile = fs::path(root) / "V" / PLA::CClassCatalog::versionedImportFileName();
    {
        RunningProgram program(root);
        ASSERT_TRUE(program.start());
        EXPECT_FALSE(fs::exists(importFile)) << "the import file is consumed";
        EXPECT_TRUE(fs::exists(archive));
        program.expectStillInSewing();
        program.expectOrderlyEnd();
    }
    const std::string built = fileBytes(archive);
    std::string expressionImportName;
    const std::vector<std::string> classes = storedClasses(root, expressionImportName);
    EXPECT_EQ(classes.size(), 111u); // one for each class id of the factory catalog
    EXPECT_EQ(expressionImportName, "Emulator\\Machine");
    EXPECT_EQ(fileBytes(archive), built) << "reading the catalog leaves the archive as it is";

    RunningProgram restarted(root);
    ASSERT_TRUE(restarted.start());
    EXPECT_FALSE(fs::exists(importFile));
    restarted.expectStillInSewing();
    restarted.expectOrderlyEnd();
    EXPECT_EQ(fileBytes(archive), built) << "read, not written again";
    EXPECT_EQ(storedClasses(root, expressionImportName), classes);
}

} // namespace
