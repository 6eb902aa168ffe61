// Mending damaged or missing factory files under the machine root from the factory data set: the
// damaged file kept aside as "<name>.damaged", the factory copies of its sources put in place,
// once per file; files the factory set does not deliver left alone. Also the machine paths'
// root-relative form and the search of the factory set, also beside its listing on a thread of its
// own.
#include "platform/FactoryFiles.h"

#include "platform/FactoryListingPreload.h"
#include "platform/MachineRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FactoryFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-factoryfiles-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        fs::create_directories(m_folder / "root" / "work");
        platform::setMachineRoot((m_folder / "root").string());
        platform::setFactoryDataFolder((m_folder / "factory").string());
        put("factory", "V/Config/Tables.xml", "<factory tables/>");
        put("factory", "V/Import/Set40.xml", "<set 40/>");
        put("factory", "V/Import/Set41.xml", "<set 41/>");
        put("factory", "V/Import/Set41.txt", "other extension");
        put("factory", "V/Import/Other1.xml", "other class");
    }
    void TearDown() override
    {
        platform::setMachineRoot("");
        platform::setFactoryDataFolder("");
        platform::forgetMendedFactoryFiles();
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    void put(const std::string& side, const std::string& relative, const std::string& bytes) const
    {
        const fs::path path = m_folder / side / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string text(const std::string& relative) const
    {
        std::ifstream file(m_folder / "root" / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    bool inRoot(const std::string& relative) const { return fs::exists(m_folder / "root" / relative); }

    fs::path m_folder;
};

TEST(FactoryFilePaths, MachinePathsBecomeRootRelative)
{
    struct Case {
        const char* machinePath;
        const char* relative;
    };
    const Case cases[] = {
        {"V:\\Config\\Machine\\THM\\ThreadOwnerData.xml", "V/Config/Machine/THM/ThreadOwnerData.xml"},
        {"v:\\Emulator\\Machine1.xml", "V/Emulator/Machine1.xml"},
        {"V:\\\\Config/Mixed\\a.xml", "V/Config/Mixed/a.xml"},
        {"PC_CARD\\AppData\\x.xml", "PC_CARD/AppData/x.xml"},
        {"ClassCatalog.oba", "work/ClassCatalog.oba"},
        {"work/Parameters.oba", "work/Parameters.oba"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::rootRelativePath(c.machinePath), c.relative) << c.machinePath;
    }
}

TEST_F(FactoryFilesTest, ADamagedFileIsKeptAsideAndReplacedByItsFactoryCopyOnce)
{
    put("root", "V/Config/Tables.xml", "<cut");
    put("root", "V/Config/Tables.xml.damaged", "an older damaged copy");
    platform::FactoryFileMending mending = platform::mendFactoryFile("V:\\Config\\Tables.xml", "cannot be parsed");
    EXPECT_TRUE(mending.mended);
    EXPECT_EQ(mending.text, "Factory file V/Config/Tables.xml cannot be parsed: kept as V/Config/Tables.xml.damaged; "
                            "its factory copy is used");
    EXPECT_EQ(text("V/Config/Tables.xml"), "<factory tables/>");
    EXPECT_EQ(text("V/Config/Tables.xml.damaged"), "<cut") << "the older damaged copy is replaced";

    // The factory copy fails too (say a reader's fault): no second mending, so no loop.
    mending = platform::mendFactoryFile("V:\\Config\\Tables.xml", "cannot be parsed");
    EXPECT_FALSE(mending.mended);
    EXPECT_NE(mending.text.find("V/Config/Tables.xml cannot be parsed after its factory copy was put in place"),
              std::string::npos)
        << mending.text;
    EXPECT_EQ(text("V/Config/Tables.xml.damaged"), "<cut");
}

TEST_F(FactoryFilesTest, AMissingFileIsNamedAsMissingAndPutBack)
{
    // The root names the folder in another case, as the machine's file access allows.
    fs::create_directories(m_folder / "root" / "v" / "config");
    const platform::FactoryFileMending mending =
        platform::mendFactoryFile("V:\\Config\\Tables.xml", "cannot be parsed");
    EXPECT_TRUE(mending.mended);
    EXPECT_EQ(mending.text, "Factory file V/Config/Tables.xml is missing; its factory copy is used");
    EXPECT_EQ(text("v/config/Tables.xml"), "<factory tables/>");
    EXPECT_FALSE(inRoot("V")) << "no second folder beside the one of another case";
}

// The factory set is listed once per folder setting: searches answer from that listing, and a
// new setting (another folder, or the same one in a test that changed it) lists it again.
TEST_F(FactoryFilesTest, SearchesListTheFactorySetOncePerSetting)
{
    const std::vector<std::string> sets = {"V/Import/Set40.xml", "V/Import/Set41.xml"};
    EXPECT_EQ(platform::findFactoryFiles("V/Import/Set", ".xml"), sets);
    EXPECT_EQ(platform::findFactoryFiles("V/", ""),
              (std::vector<std::string>{"V/Config/Tables.xml", "V/Import/Other1.xml", "V/Import/Set40.xml",
                                        "V/Import/Set41.txt", "V/Import/Set41.xml"}));
    put("factory", "V/Import/Set42.xml", "<set 42/>");
    EXPECT_EQ(platform::findFactoryFiles("V/Import/Set", ".xml"), sets);

    platform::setFactoryDataFolder((m_folder / "factory").string());
    EXPECT_EQ(platform::findFactoryFiles("V/Import/Set", ".xml"),
              (std::vector<std::string>{"V/Import/Set40.xml", "V/Import/Set41.xml", "V/Import/Set42.xml"}));
    platform::setFactoryDataFolder((m_folder / "root").string());
    EXPECT_EQ(platform::findFactoryFiles("", ""), std::vector<std::string>{}) << "the root holds no files yet";
}

TEST_F(FactoryFilesTest, APreloadListsTheSetOnItsOwnThreadBesideTheSearches)
{
    const std::vector<std::string> sets = {"V/Import/Set40.xml", "V/Import/Set41.xml"};
    {
        // Searches while the preload lists: each finds the whole listing, made by either side once.
        const platform::FactoryListingPreload preload;
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(platform::findFactoryFiles("V/Import/Set", ".xml"), sets);
        }
    }
    put("factory", "V/Import/Set42.xml", "<set 42/>");
    EXPECT_EQ(platform::findFactoryFiles("V/Import/Set", ".xml"), sets) << "listed once";

    // A preload alone lists the set: a file added after it has ended is not found.
    platform::setFactoryDataFolder((m_folder / "factory").string());
    {
        const platform::FactoryListingPreload preload;
    }
    put("factory", "V/Import/Set43.xml", "<set 43/>");
    EXPECT_EQ(platform::findFactoryFiles("V/Import/Set", ".xml"),
              (std::vector<std::string>{"V/Import/Set40.xml", "V/Import/Set41.xml", "V/Import/Set42.xml"}));

    // Without a factory data set the preload has nothing to list.
    platform::setFactoryDataFolder("");
    {
        const platform::FactoryListingPreload preload;
    }
    EXPECT_TRUE(platform::findFactoryFiles("", "").empty());
}

TEST_F(FactoryFilesTest, AStoreIsKeptAsideAndItsImportFilesPutBack)
{
    put("root", "work/Store.oba", "garbage");
    put("root", "V/Import/Set41.xml", "a half-written import");
    const std::vector<std::string> imports = platform::findFactoryFiles("v/import/SET", ".XML");
    EXPECT_EQ(imports, (std::vector<std::string>{"V/Import/Set40.xml", "V/Import/Set41.xml"}));

    const platform::FactoryFileMending mending =
        platform::mendFactoryFile("work/Store.oba", imports, "has lost records", "its objects are taken in again");
    EXPECT_TRUE(mending.mended);
    EXPECT_EQ(
        mending.text,
        "Factory file work/Store.oba has lost records: kept as work/Store.oba.damaged; its objects are taken in again");
    EXPECT_FALSE(inRoot("work/Store.oba"));
    EXPECT_EQ(text("work/Store.oba.damaged"), "garbage");
    EXPECT_EQ(text("V/Import/Set40.xml"), "<set 40/>");
    EXPECT_EQ(text("V/Import/Set41.xml"), "<set 41/>");
    EXPECT_FALSE(inRoot("V/Import/Other1.xml")) << "only the sources named";
}

TEST_F(FactoryFilesTest, FilesTheFactorySetDoesNotDeliverAreLeftAlone)
{
    put("root", "V/Config/Own.xml", "a script's own file");
    platform::FactoryFileMending mending = platform::mendFactoryFile("V:\\Config\\Own.xml", "cannot be parsed");
    EXPECT_FALSE(mending.mended);
    EXPECT_TRUE(mending.text.empty()) << "the reader's own failure stands";
    EXPECT_EQ(text("V/Config/Own.xml"), "a script's own file");

    // Nor is a path that leaves the root, though the factory set has a file there.
    put("factory", "Outside.xml", "outside");
    put("root", "V/Outside.xml", "<cut");
    mending = platform::mendFactoryFile("V:\\..\\Outside.xml", "cannot be parsed");
    EXPECT_FALSE(mending.mended);
    EXPECT_TRUE(mending.text.empty());
    EXPECT_FALSE(inRoot("Outside.xml"));

    mending = platform::mendFactoryFile("work/Store.oba", {}, "has lost records", "none");
    EXPECT_FALSE(mending.mended);
    EXPECT_TRUE(mending.text.empty());

    // Without a factory data set (a component under test on its own) nothing is mended.
    platform::setFactoryDataFolder("");
    put("root", "V/Config/Tables.xml", "<cut");
    mending = platform::mendFactoryFile("V:\\Config\\Tables.xml", "cannot be parsed");
    EXPECT_FALSE(mending.mended);
    EXPECT_TRUE(mending.text.empty());
    EXPECT_EQ(text("V/Config/Tables.xml"), "<cut");
    EXPECT_TRUE(platform::findFactoryFiles("V/", "").empty());
}

} // namespace
