/*
 * Checks how machine paths, with their drives, backslashes and free use of case, become host paths
 * below the machine root, and how the file access factory works through that mapping. The fixture
 * builds a real folder tree in the host's temporary folder, and the tests compare a mapped string
 * with the host path they expect. The later tests go through the factory's readers, writers and
 * listings and then look at the host files themselves. The machine root and the factory data
 * folder are settings of the whole process, so they are set before a path is mapped and cleared
 * again at the end.
 */
#include "persistence/FSAWin32/MachinePaths.h"

#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "platform/FactoryFiles.h"
#include "platform/MachineRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MachinePathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-fsa-XXXXXX").string();
        // mkdtemp replaces the six X in the string itself, so the pattern must be writable and
        // afterwards holds the folder's real name. The root member is set after this check, so on
        // failure it stays empty and TearDown has no tree to remove.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // The tops that machine paths lead to: V for the V: drive, the two card folders for paths
        // that begin with their names, and work for other relative paths.
        for (const char* folder : {"V", "PC_CARD", "EBY_PC_CARD", "work"}) {
            fs::create_directories(m_root / folder);
        }
        platform::setMachineRoot(m_root.string());
    }
    void TearDown() override
    {
        // The setting is cleared before the tree goes, so that no later mapping leads into a
        // deleted folder.
        platform::setMachineRoot("");
        fs::remove_all(m_root);
    }
    // Builds the expected host path as a string, since that is what the mapping returns.
    std::string host(const std::string& relative) const { return (m_root / relative).string(); }

    fs::path m_root;
};

TEST_F(MachinePathsTest, MapsMachinePathsBelowTheRoot)
{
    // Only the folder Config is made, not the file a.xml. In the second row config therefore takes
    // the case found on the host, while a.xml, matching nothing, stays as written.
    fs::create_directories(m_root / "V" / "Config");
    struct Case {
        const char* machine;
        std::string expected;
    };
    const Case cases[] = {
        {"V:\\Config\\a.xml", host("V/Config/a.xml")},
        {"v:/config/a.xml", host("V/Config/a.xml")}, // existing names match without regard to case
        {"V:\\", host("V")},
        {"PC_CARD\\Backup\\x.oba", host("PC_CARD/Backup/x.oba")},
        {"eby_pc_card/design.exp", host("EBY_PC_CARD/design.exp")},
        {"log.txt", host("work/log.txt")},
        {"sub\\.\\log.txt", host("work/sub/log.txt")},
    };
    // The rows show both kinds of slash accepted, a single dot dropped, and folders such as sub
    // mapped although they do not exist.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        std::string mapped;
        ASSERT_TRUE(FSAWin32::mapMachinePath(c.machine, mapped));
        EXPECT_EQ(mapped, c.expected);
    }
}

// Each mapping looks at the folders afresh: a file created after a mapping is found in its own
// case by the next one, and a name that exists exactly as written wins over one that differs only
// in case.
TEST_F(MachinePathsTest, MapsToTheNamesTheFoldersHoldNow)
{
    fs::create_directories(m_root / "V" / "Config" / "Sub");
    std::ofstream(m_root / "V" / "Config" / "Sub" / "Exact.xml") << "x";
    std::ofstream(m_root / "V" / "Config" / "Twin.txt") << "x";
    // Two files whose names differ in case alone, which needs a host file system that tells case
    // apart. Without the rule that the exact name wins, either could be returned for the other.
    std::ofstream(m_root / "V" / "Config" / "twin.txt") << "x";

    std::string mapped;
    ASSERT_TRUE(FSAWin32::mapMachinePath("V:\\Config\\Sub\\Exact.xml", mapped));
    EXPECT_EQ(mapped, host("V/Config/Sub/Exact.xml"));
    // Each part is written in the wrong case, and each comes back in the case the host holds.
    ASSERT_TRUE(FSAWin32::mapMachinePath("v:\\CONFIG\\sub\\exact.XML", mapped));
    EXPECT_EQ(mapped, host("V/Config/Sub/Exact.xml"));
    ASSERT_TRUE(FSAWin32::mapMachinePath("V:\\Config\\twin.txt", mapped));
    EXPECT_EQ(mapped, host("V/Config/twin.txt"));
    ASSERT_TRUE(FSAWin32::mapMachinePath("V:\\Config\\Twin.txt", mapped));
    EXPECT_EQ(mapped, host("V/Config/Twin.txt"));

    // Not there yet: the name as written, in the folder's own case.
    ASSERT_TRUE(FSAWin32::mapMachinePath("V:\\config\\sub\\later.xml", mapped));
    EXPECT_EQ(mapped, host("V/Config/Sub/later.xml"));
    // Made straight through the host, without the mapping being told. The same question as above
    // must now give Later.xml instead of later.xml.
    std::ofstream(m_root / "V" / "Config" / "Sub" / "Later.xml") << "x";
    ASSERT_TRUE(FSAWin32::mapMachinePath("V:\\config\\sub\\later.xml", mapped));
    EXPECT_EQ(mapped, host("V/Config/Sub/Later.xml"));
    // Asked in the file's own case, the path gives the same result as the look-up in another case.
    ASSERT_TRUE(FSAWin32::mapMachinePath("V:\\Config\\Sub\\Later.xml", mapped));
    EXPECT_EQ(mapped, host("V/Config/Sub/Later.xml"));
}

// A folder listed for a missing name is seen as it is at the next look-up, whoever changed it
// through the host meanwhile: a file that comes, goes, is renamed into or out of the folder, the
// folder replaced by another, the folder removed.
TEST_F(MachinePathsTest, TheNextLookUpSeesEveryChangeOfAFolderListedBefore)
{
    const fs::path import = m_root / "V" / "Import";
    fs::create_directories(import);
    fs::create_directories(m_root / "V" / "Elsewhere");
    std::ofstream(import / "Kept.xml") << "x";
    // Returns the mapped path by value, so a look-up can stand inside an expectation. The local
    // string hides the fixture's function of the same name within the lambda.
    const auto mapped = [](const std::string& machine) {
        std::string host;
        EXPECT_TRUE(FSAWin32::mapMachinePath(machine, host)) << machine;
        return host;
    };
    const std::string asked = "V:\\Import\\utility405.xml";
    // This look-up comes before the first change on purpose: the folder has then been looked
    // through without the file, and a listing kept from here would give wrong answers in the steps
    // below.
    EXPECT_EQ(mapped(asked), host("V/Import/utility405.xml")) << "not there: as written";
    EXPECT_EQ(mapped("v:\\import\\KEPT.XML"), host("V/Import/Kept.xml"));

    // The change is a plain function pointer, so the lambdas capture nothing and get the root as
    // an argument.
    struct Step {
        const char* what;
        void (*change)(const fs::path& root);
        const char* expected; // below the root
    };
    // The steps build on one another and must keep their order: removed deletes the file that
    // created made, and renamed out of it takes away the file that the step before brought in. The
    // name asked for stays the same, so the differing case in the results shows which file was
    // found.
    const Step steps[] = {
        {"created", [](const fs::path& root) { std::ofstream(root / "V" / "Import" / "Utility405.xml") << "x"; },
         "V/Import/Utility405.xml"},
        {"removed", [](const fs::path& root) { fs::remove(root / "V" / "Import" / "Utility405.xml"); },
         "V/Import/utility405.xml"},
        {"renamed into the folder",
         [](const fs::path& root) {
             // The file is made in another folder first, so that it reaches Import by a rename and
             // not by being created there.
             std::ofstream(root / "V" / "Elsewhere" / "UTILITY405.xml") << "x";
             fs::rename(root / "V" / "Elsewhere" / "UTILITY405.xml", root / "V" / "Import" / "UTILITY405.xml");
         },
         "V/Import/UTILITY405.xml"},
        {"renamed out of it",
         [](const fs::path& root) {
             fs::rename(root / "V" / "Import" / "UTILITY405.xml", root / "V" / "Elsewhere" / "UTILITY405.xml");
         },
         "V/Import/utility405.xml"},
        {"the folder replaced by another",
         [](const fs::path& root) {
             // The old folder lives on under another name while a new one takes its path. A
             // listing tied to the old folder would miss uTility405.xml.
             fs::rename(root / "V" / "Import", root / "V" / "Old");
             fs::create_directories(root / "V" / "Import");
             std::ofstream(root / "V" / "Import" / "uTility405.xml") << "x";
         },
         "V/Import/uTility405.xml"},
        {"the folder removed", [](const fs::path& root) { fs::remove_all(root / "V" / "Import"); },
         "V/Import/utility405.xml"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(m_root);
        EXPECT_EQ(mapped(asked), host(step.expected));
        // Nothing changes between the two look-ups, so a result taken from a listing just made
        // must agree with the first.
        EXPECT_EQ(mapped(asked), host(step.expected)) << "and again";
    }
}

// Threads that each create files in one folder and look them up in another case at once: each
// finds its own file, however the others' changes and look-ups interleave with its own.
TEST_F(MachinePathsTest, LookUpsOnSeveralThreadsSeeTheFilesJustCreated)
{
    fs::create_directories(m_root / "V" / "Import");
    constexpr int kThreads = 4;
    constexpr int kFiles = 40;
    std::vector<std::thread> threads;
    // The threads only count their failures here, and the test's own thread checks the sum once
    // they have ended.
    std::atomic<int> wrong{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t, &wrong] {
            for (int i = 0; i < kFiles; ++i) {
                // Thread 2 with file 17 makes Set2_17.xml and asks for SET2_17.xml, as substr(3)
                // cuts off Set. The names differ between threads, so no thread can find another's
                // file by mistake.
                const std::string name = "Set" + std::to_string(t) + "_" + std::to_string(i) + ".xml";
                std::string before;
                // The result is not used. The look-up is there to have the folder searched just
                // before the file appears, which is when an outdated listing would do harm.
                FSAWin32::mapMachinePath("v:\\import\\SET" + name.substr(3), before);
                // The stream is a temporary and closes at the end of the statement, so the file is
                // there before the next look-up.
                std::ofstream(m_root / "V" / "Import" / name) << "x";
                std::string after;
                if (!FSAWin32::mapMachinePath("v:\\import\\SET" + name.substr(3), after) ||
                    after != host("V/Import/" + name)) {
                    ++wrong;
                }
            }
        });
    }
    // The threads use the fixture and the counter by reference, so they must end before either
    // goes away.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(MachinePathsTest, RefusesPathsThatLeaveTheRoot)
{
    // Covers steps above the root, an absolute host path, a server path, a drive other than V:, a
    // second colon inside a path, and the empty path.
    for (const char* path : {"..\\secret", "V:\\..\\..\\etc\\passwd", "PC_CARD/../../x", "/etc/passwd",
                             "\\\\server\\share", "C:\\Windows\\win.ini", "V:\\a:b", ""}) {
        SCOPED_TRACE(path);
        // Starts with text, so finding it empty proves that a refusal clears the output instead of
        // leaving an old path in it.
        std::string mapped = "unchanged";
        EXPECT_FALSE(FSAWin32::mapMachinePath(path, mapped));
        EXPECT_TRUE(mapped.empty());
    }
    // The same log.txt maps to the working folder as long as a root is set, so the refusal here
    // comes from the missing root.
    platform::setMachineRoot("");
    std::string mapped;
    EXPECT_FALSE(FSAWin32::mapMachinePath("log.txt", mapped)) << "no root, no path";
}

TEST_F(MachinePathsTest, StepsBackStayWithinTheDriveAndTheRelativePaths)
{
    fs::create_directories(m_root / "V" / "Config");
    struct Case {
        const char* machine;
        std::string expected; // empty: refused
    };
    // Steps back are taken on the names, not on folders of the host: in v:/a/b/../../Config/x
    // neither a nor b exists, and the two steps cancel them. V: has its own top, so a second step
    // out of V:\Config is refused. A relative path may step out of PC_CARD once, which brings it
    // to the working files, but not twice.
    const Case cases[] = {
        {"V:\\Config\\..\\data.bin", host("V/data.bin")},
        {"v:/a/b/../../Config/x", host("V/Config/x")},
        {"PC_CARD\\Backup\\..\\x.oba", host("PC_CARD/x.oba")},
        {"PC_CARD\\..\\log.txt", host("work/log.txt")}, // the sticks lie beside the working files
        {"sub\\..\\pc_card\\x.oba", host("PC_CARD/x.oba")},
        {"V:\\Config\\..\\..\\x", ""},
        {"sub\\..\\..\\x", ""},
        {"PC_CARD\\..\\..\\x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        std::string mapped;
        // An empty expectation stands for a refusal, so one pair of checks covers the return value
        // and the output for both kinds of row.
        EXPECT_EQ(FSAWin32::mapMachinePath(c.machine, mapped), !c.expected.empty());
        EXPECT_EQ(mapped, c.expected);
    }
}

TEST_F(MachinePathsTest, ArchiveMembersStayInsideTheirArchive)
{
    fs::create_directories(m_root / "V" / "Scripts");
    struct Case {
        const char* machine;
        std::string expected; // empty: refused
    };
    // The part before the bar is mapped like a file path, and the part after it is tidied within
    // the archive: sub/../b.xml becomes b.xml, while sub/../../escape.xml takes one step too many.
    // A member must be named, so a bar with nothing after it is refused. None of the archives
    // exists, as the mapping works on the path alone.
    const Case cases[] = {
        {"v:\\scripts\\macros.zip|start.xml", host("V/Scripts/macros.zip") + "|start.xml"},
        {"data.zip|sub\\dir\\a.xml", host("work/data.zip") + "|sub/dir/a.xml"},
        {"data.zip|sub/../b.xml", host("work/data.zip") + "|b.xml"},
        {"data.zip|../escape.xml", ""},
        {"data.zip|sub/../../escape.xml", ""},
        {"data.zip|/etc/passwd", ""},
        {"data.zip|C:\\x", ""},
        {"data.zip|", ""},
        {"..\\data.zip|a.xml", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        std::string mapped;
        EXPECT_EQ(FSAWin32::mapMachinePath(c.machine, mapped), !c.expected.empty());
        EXPECT_EQ(mapped, c.expected);
    }
}

TEST_F(MachinePathsTest, FactoryWritesAndReadsThroughMachinePaths)
{
    FSAWin32::CFileAccessFactory factory;
    {
        // The blocks end the life of each writer, so its file is let go before the next one opens
        // it.
        auto writer = factory.createWriter(0, "V:\\data.bin", true);
        ASSERT_TRUE(writer->isOk());
        writer->write("abcdef", 6);
        EXPECT_TRUE(writer->isOk());
        EXPECT_EQ(writer->tell(), 6);
    }
    {
        // With false the file is kept rather than emptied. Writing X at position 0 replaces the a
        // of abcdef and leaves the rest, which gives Xbcdef below.
        auto update = factory.createWriter(0, "V:\\data.bin", false);
        ASSERT_TRUE(update->isOk());
        EXPECT_EQ(update->tell(), 0) << "an update starts at the beginning";
        update->write("X", 1);
    }
    // Read by another case than it was written in, so the reader too finds files by the names the
    // folder holds.
    auto reader = factory.createReader(1, "v:/DATA.bin");
    char buffer[16] = {};
    EXPECT_EQ(reader->read(buffer, 6), 6u);
    EXPECT_TRUE(reader->isOk());
    EXPECT_EQ(std::string(buffer, 6), "Xbcdef");
    // The six bytes are used up, so this read gets nothing, and that is what turns the reader to
    // not in order. The read of exactly six before it left it in order.
    EXPECT_EQ(reader->read(buffer, 16), 0u);
    EXPECT_FALSE(reader->isOk()) << "not in order at the end of the file";

    EXPECT_TRUE(factory.moveFile("V:\\data.bin", "V:\\moved.bin"));
    EXPECT_TRUE(fs::exists(m_root / "V" / "moved.bin"));
    factory.deleteFile("V:\\moved.bin");
    factory.deleteFile("V:\\moved.bin"); // a missing file is no error
    EXPECT_FALSE(fs::exists(m_root / "V" / "moved.bin"));
}

TEST_F(MachinePathsTest, RefusedPathsGiveReadersAndWritersNotInOrder)
{
    FSAWin32::CFileAccessFactory factory;
    // The file really exists, one step above the working folder. The reader's failure therefore
    // shows a refused path and not a missing file.
    std::ofstream(m_root / "outside.txt") << "secret";
    auto reader = factory.createReader(0, "..\\outside.txt");
    EXPECT_FALSE(reader->isOk());
    char buffer[8];
    EXPECT_EQ(reader->read(buffer, sizeof buffer), 0u);
    // A refused path still gives an object that can be called. Users have to ask isOk, as the
    // pointer does not tell them.
    auto writer = factory.createWriter(0, "V:\\..\\..\\escape.txt", true);
    EXPECT_FALSE(writer->isOk());
    writer->write("x", 1);
    EXPECT_FALSE(writer->isOk());
    // Deleting reports nothing, so the file that is still there is the proof that the path was
    // refused.
    factory.deleteFile("..\\outside.txt");
    EXPECT_TRUE(fs::exists(m_root / "outside.txt"));
}

// The UI's archives are program resources: read from the factory data set unless the working
// folder holds a copy modified later; written, listed beside the folder's own files, and never
// taken for other names.
TEST_F(MachinePathsTest, ProgramResourcesAreReadFromTheFactoryDataUnlessTheRootHasANewerCopy)
{
    // The factory set lies inside the test's root, so TearDown removes it with the rest. Its work
    // folder matches the working folder of the root.
    const fs::path shipped = m_root / "factory";
    fs::create_directories(shipped / "work");
    for (const char* name : {"ui_graphics.zip", "ui_skin_1.zip", "ui_notes.txt", "other.zip"}) {
        // Each file holds its own name after the word factory, so the content read shows which
        // copy it came from.
        std::ofstream(shipped / "work" / name) << "factory " << name;
    }
    platform::setFactoryDataFolder(shipped.string());
    // The root's copies are dated relative to this moment, so the test need not wait for the
    // clock.
    const auto shippedTime = fs::last_write_time(shipped / "work" / "ui_skin_1.zip");
    FSAWin32::CFileAccessFactory files;
    // Returns what the reader delivers, up to 64 bytes. A file that cannot be read gives an empty
    // string, which is what the last row expects.
    const auto content = [&](const std::string& path) {
        auto reader = files.createReader(0, path);
        char buffer[64] = {};
        const std::uint32_t read = reader->read(buffer, sizeof buffer);
        return std::string(buffer, read);
    };

    struct Case {
        const char* what;
        const char* path;
        // The root's own copy in the working folder, and how much later than the factory copy it
        // was changed; none when empty.
        const char* own;
        int secondsLater;
        std::string expected;
    };
    // A copy of the root's own wins when it is strictly later: 60 seconds later gives newer, while
    // the same time or 60 seconds earlier gives the factory's content. The rows for other.zip and
    // ui_notes.txt use equal times, where a resource would come from the factory, so reading the
    // root's copy shows that they are not treated as resources.
    const Case cases[] = {
        {"no copy of its own", "ui_skin_1.zip", "", 0, "factory ui_skin_1.zip"},
        {"any case", "UI_Skin_1.ZIP", "", 0, "factory ui_skin_1.zip"},
        {"an older copy of its own", "ui_skin_1.zip", "older", -60, "factory ui_skin_1.zip"},
        {"a copy as old as the factory's", "ui_skin_1.zip", "same", 0, "factory ui_skin_1.zip"},
        {"a newer copy of its own", "ui_skin_1.zip", "newer", 60, "newer"},
        {"another file of the set stays the root's", "other.zip", "root other", 0, "root other"},
        {"only archives are resources", "ui_notes.txt", "root notes", 0, "root notes"},
        {"not on the internal drive", "V:\\ui_skin_1.zip", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the copy left by the row before. The other names stay in the working folder, and
        // ui_notes.txt turns up again in the listing further down.
        fs::remove(m_root / "work" / "ui_skin_1.zip");
        if (*c.own != '\0') {
            const std::string name = fs::path(c.path).filename().string();
            std::ofstream(m_root / "work" / name) << c.own;
            // The time is set after the stream of the line before has closed, as writing would
            // move it again.
            fs::last_write_time(m_root / "work" / name, shippedTime + std::chrono::seconds(c.secondsLater));
        }
        EXPECT_EQ(content(c.path), c.expected);
    }

    // A member path maps the archive the same way; a writer reaches the working folder.
    fs::remove(m_root / "work" / "ui_skin_1.zip");
    std::string mapped;
    ASSERT_TRUE(FSAWin32::mapMachinePathForReading("ui_graphics.zip|a/b.png", mapped));
    EXPECT_EQ(mapped, (shipped / "work" / "ui_graphics.zip").string() + "|a/b.png");
    // The plain mapping leads to the working folder even though the archive exists only in the
    // factory set, so what is written cannot reach the factory data.
    ASSERT_TRUE(FSAWin32::mapMachinePath("ui_graphics.zip", mapped));
    EXPECT_EQ(mapped, host("work/ui_graphics.zip"));
    // The writer is a temporary and ends with this statement, so its bytes can be read back on the
    // next lines.
    files.createWriter(0, "ui_graphics.zip", true)->write("own", 3);
    std::ifstream ownCopy(m_root / "work" / "ui_graphics.zip");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ownCopy), {}), "own");
    std::ifstream factoryCopy(shipped / "work" / "ui_graphics.zip");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(factoryCopy), {}), "factory ui_graphics.zip");

    // Listings of the working folder show the resources once, beside its own files.
    std::ofstream(m_root / "work" / "log.txt") << "log";
    const auto listed = [&](const std::string& pattern) {
        MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
        files.createEnumerator(enumerator, pattern);
        // A multiset keeps duplicates, so a name listed from both folders would show up twice and
        // fail the comparison.
        std::multiset<std::string> names;
        while (enumerator->hasMoreFiles()) {
            FSAI::CFileInfo info;
            enumerator->getNextFile(info);
            names.insert(info.name);
        }
        return names;
    };
    // By now ui_graphics.zip lies in both folders and ui_skin_1.zip in the factory set alone. Each
    // is expected once.
    EXPECT_EQ(listed("ui_*.zip"), (std::multiset<std::string>{"ui_graphics.zip", "ui_skin_1.zip"}));
    // ui_notes.txt is the root's own copy from the rows above. The test does not itself write
    // checkreadwrite.txt, but the working folder is expected to hold it by now.
    EXPECT_EQ(listed("*.txt"), (std::multiset<std::string>{"checkreadwrite.txt", "log.txt", "ui_notes.txt"}));
    EXPECT_TRUE(files.exists("ui_skin_1.zip"));
    EXPECT_TRUE(listed("V:\\ui_*.zip").empty());
    EXPECT_TRUE(listed("PC_CARD\\*").count("ui_skin_1.zip") == 0);
    // TearDown resets the machine root but not this setting, so it is cleared here for the tests
    // that follow.
    platform::setFactoryDataFolder("");
}

} // namespace
