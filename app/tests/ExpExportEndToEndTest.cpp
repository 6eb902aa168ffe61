// The stitch export's file images in the real program on a fresh root: a generator stores its
// image as an entry of the internal drive's "MyDesign", byte for byte in that device's folder, and
// a second image of the same name replaces the first.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramInThisProcess.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "platform/testsupport/BuildPaths.h"
#include "stitch_processor/USP/supply/CSwcExpGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The contents of every file of that name below the folder.
std::vector<std::string> filesNamed(const std::string& folder, const std::string& name)
{
    std::vector<std::string> contents;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        if (item.is_regular_file() && item.path().filename() == name) {
            std::ifstream file(item.path(), std::ios::binary);
            contents.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    }
    return contents;
}

std::string bytesOf(const USP::CSwcExpGenerator& generator)
{
    return std::string(generator.getBuffer().begin(), generator.getBuffer().end());
}

} // namespace

TEST(ExpExportEndToEnd, AnImageIsStoredInMyDesignAndReplacesAnEntryOfTheSameName)
{
    apptest::TemporaryFolder folder("kvd-exp");
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
    apptest::ProgramInThisProcess program(root);
    ASSERT_TRUE(program.reachedSewing()) << program.output();

    std::int32_t entriesBefore = 0;
    {
        SDDI::CSynchronousStorageDeviceCatalog catalog("MyDesign");
        ASSERT_FALSE(catalog.getRootFolder().isNull());
        entriesBefore = catalog.countEntries(catalog.getRootFolder(), false);
    }

    USP::CSwcExpGenerator first;
    first.addStitch(150, 0);
    first.addEnd();
    first.saveAs("Tulip.exp");
    ASSERT_EQ(filesNamed(root, "Tulip.exp"), std::vector<std::string>({bytesOf(first)}));
    EXPECT_TRUE(
        std::filesystem::exists(root + "/V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/MyDesign/Tulip.exp"));

    USP::CSwcExpGenerator second;
    second.addStitch(0, -250);
    second.addJump(30000, 0);
    second.addColourChange();
    second.addEnd();
    second.saveAs("Tulip.exp");
    EXPECT_EQ(filesNamed(root, "Tulip.exp"), std::vector<std::string>({bytesOf(second)})) << "replaced";

    SDDI::CSynchronousStorageDeviceCatalog catalog("MyDesign");
    EXPECT_EQ(catalog.countEntries(catalog.getRootFolder(), false), entriesBefore + 1);
    program.stop();
}
