/*
 * Checks how the machine root's path is chosen and how a root is prepared, calling the functions
 * directly on temporary folders instead of starting the program. Each test of the preparation
 * builds a small factory set or takes the real one, prepares a root from it and then looks at the
 * files on disk. What is left out of a root matters as much as what is copied, so many checks are
 * for absence. The later tests use the form of the preparation that also takes a lock object, and
 * compare its refusals word for word. No state passes from one test to another except through the
 * process's own working folder and user.
 */
#include "app/MachineRootSetup.h"

#include "app/tests/AppTestSupport.h"
#include "platform/FactoryFiles.h"
#include "platform/MachineRootLock.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/FolderEntries.h"

#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The folders a prepared root has even when the factory set brings none of them. The tests loop
// over this list, so a folder added to the preparation has to be added here too, or the
// file-for-file comparison finds an entry it does not expect.
const char* const kFolders[] = {"V", "PC_CARD", "EBY_PC_CARD", "registry", "work"};

// The whole file as text. A file that cannot be opened gives an empty string and no failure, so a
// check that a file is absent has to use fs::exists and not this result.
std::string contentOf(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& file, const std::string& text)
{
    // An output stream makes the file but not its folders, so these come first. The unnamed stream
    // below is closed at the end of its statement, and the text is on disk when the function
    // returns.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Each row is one call with its expected path. The rows go down the order of precedence and then
// check the normal form: a relative path is joined to the working folder, "." and ".." are
// resolved without the folders existing, and a trailing slash is dropped, so "rel/dir/" becomes
// the working folder plus "/rel/dir".
TEST(MachineRootSetup, ChoosesOptionThenEnvironmentThenHome)
{
    struct Case {
        // Names the row in a failure message through SCOPED_TRACE; it is no input to the call.
        const char* what;
        std::string option;
        const char* environment;
        const char* home;
        std::string expected;
    };
    const std::string cwd = fs::current_path().string();
    const Case cases[] = {
        {"option wins", "/srv/a", "/srv/b", "/home/u", "/srv/a"},
        {"environment next", "", "/srv/b", "/home/u", "/srv/b"},
        {"empty environment counts as unset", "", "", "/home/u", "/home/u/.local/share/kvd-emulator"},
        {"home default", "", nullptr, "/home/u", "/home/u/.local/share/kvd-emulator"},
        {"relative option made absolute", "rel/dir/", nullptr, nullptr, cwd + "/rel/dir"},
        {"dots resolved", "/srv/x/../a/./b", nullptr, nullptr, "/srv/a/b"},
        {"nothing given", "", nullptr, nullptr, ""},
        {"empty home", "", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(APP::chooseMachineRoot(c.option, c.environment, c.home), c.expected);
    }
}

// The factory files come in pairs that look alike, one left out and one copied: an archive in work
// against one in V, and the top folder screens against V/screens. A rule that matched the bare
// name or the ending alone would drop the second of a pair and fail here.
TEST(MachineRootSetup, SeedsAFreshRootWithItsFoldersAndTheFactoryData)
{
    apptest::TemporaryFolder factory;
    writeFile(factory.path() / "README.md", "about the data");
    writeFile(factory.path() / "ParameterSetDefaults.txt", "[UMS]");
    writeFile(factory.path() / "V" / "config" / "a.xml", "<a/>");
    writeFile(factory.path() / "work" / "b.txt", "b");
    writeFile(factory.path() / "work" / "ui_graphics.zip", "pictures");
    writeFile(factory.path() / "V" / "ui_kept.zip", "an archive of the drive");
    writeFile(factory.path() / "screens" / "CUIWinSystemMode" / "systemmode.scr", "window CUIWinSystemMode");
    writeFile(factory.path() / "V" / "screens" / "kept.txt", "a drive's own folder of that name");
    apptest::TemporaryFolder parent;
    // Neither "new" nor "root" exists yet, so the preparation has to make the parent folders as
    // well.
    fs::path root = parent.path() / "new" / "root";

    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root.string(), factory.path().string(), error)) << error;
    for (const char* folder : kFolders) {
        EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
    }
    EXPECT_TRUE(fs::exists(root / APP::kRootMarkerName));
    EXPECT_EQ(contentOf(root / "V" / "config" / "a.xml"), "<a/>");
    EXPECT_EQ(contentOf(root / "work" / "b.txt"), "b");
    EXPECT_FALSE(fs::exists(root / "README.md")) << "the data's own description stays behind";
    EXPECT_FALSE(fs::exists(root / "ParameterSetDefaults.txt")) << "a table that tools/ builds files from, too";
    EXPECT_FALSE(fs::exists(root / "work" / "ui_graphics.zip")) << "a program resource, read from the factory data";
    EXPECT_EQ(contentOf(root / "V" / "ui_kept.zip"), "an archive of the drive");
    EXPECT_FALSE(fs::exists(root / "screens")) << "the screen files are read from the factory data";
    EXPECT_EQ(contentOf(root / "V" / "screens" / "kept.txt"), "a drive's own folder of that name");
}

TEST(MachineRootSetup, ASeededRootHoldsTheFactoryDataSetFileForFile)
{
    const fs::path factory = kvdtest::factoryDataDir();
    apptest::TemporaryFolder parent;
    const fs::path root = parent.path() / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root.string(), factory.string(), error)) << error;

    // The factory set as the root takes it: without its notes, tables and program resources, and
    // without the screen files.
    std::map<std::string, std::string> expected;
    for (const auto& [relative, what] : kvdtest::folderEntries(factory)) {
        // rfind with position 0 matches only at the start, so this leaves out what lies below the
        // top folder screens but keeps a path such as V/screens/kept.txt. The folder's own entry
        // has no slash and needs the comparison of its own.
        if (relative == "README.md" || relative == "ParameterSetDefaults.txt" || relative == "screens" ||
            relative.rfind("screens/", 0) == 0 || platform::isProgramResource(relative)) {
            continue;
        }
        expected[relative] = what;
    }
    std::map<std::string, std::string> seeded = kvdtest::folderEntries(root);
    // The marker is made by the preparation and is not in the factory set. erase returns how many
    // entries it took, so this line both checks that the marker is there and removes it before the
    // maps are compared.
    EXPECT_EQ(seeded.erase(APP::kRootMarkerName), 1u);
    // A folder that the factory set lacks was made by the preparation and is taken out in the same
    // way; one that the set has stays in both maps.
    for (const char* folder : kFolders) {
        if (expected.count(folder) == 0) {
            EXPECT_EQ(seeded.erase(folder), 1u) << folder;
        }
    }
    // Without this bound an empty or wrongly found factory folder would leave two empty maps, and
    // the comparison below would pass without having checked anything.
    EXPECT_GT(expected.size(), 150u) << "the whole factory data set";
    EXPECT_EQ(seeded, expected);
}

TEST(MachineRootSetup, AnEmptyFolderIsSeededAndAMissingFactorySetSeedsFoldersAlone)
{
    apptest::TemporaryFolder root;
    std::string error;
    // The factory path names a folder that is never made. The preparation still succeeds.
    ASSERT_TRUE(APP::prepareMachineRoot(root.path().string(), (root.path() / "no-such-data").string(), error)) << error;
    for (const char* folder : kFolders) {
        EXPECT_TRUE(fs::is_directory(root.path() / folder)) << folder;
    }
}

TEST(MachineRootSetup, AnExistingRootKeepsItsFilesAndGetsMissingFolders)
{
    apptest::TemporaryFolder factory;
    writeFile(factory.path() / "V" / "a.xml", "factory");
    writeFile(factory.path() / "V" / "new.xml", "new");
    apptest::TemporaryFolder root;
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root.path().string(), factory.path().string(), error)) << error;
    // Three changes to a used root: a file edited, a folder removed and a file removed. Of these,
    // the second preparation may undo only the missing folder, although it is given the same
    // factory set again.
    writeFile(root.path() / "V" / "a.xml", "changed by the machine");
    fs::remove_all(root.path() / "PC_CARD");
    fs::remove(root.path() / "V" / "new.xml");

    ASSERT_TRUE(APP::prepareMachineRoot(root.path().string(), factory.path().string(), error)) << error;
    EXPECT_EQ(contentOf(root.path() / "V" / "a.xml"), "changed by the machine");
    EXPECT_FALSE(fs::exists(root.path() / "V" / "new.xml")) << "a used root is not seeded again";
    EXPECT_TRUE(fs::is_directory(root.path() / "PC_CARD"));
}

TEST(MachineRootSetup, RefusesFoldersThatAreNoMachineRoot)
{
    apptest::TemporaryFolder folder;
    writeFile(folder.path() / "user" / "letter.txt", "mine");
    writeFile(folder.path() / "plain-file", "x");
    std::string error;
    EXPECT_FALSE(APP::prepareMachineRoot((folder.path() / "user").string(), "", error));
    EXPECT_NE(error.find("neither empty nor a machine root"), std::string::npos) << error;
    // The refusal has to come before the first folder is made, not after a partial preparation.
    EXPECT_FALSE(fs::exists(folder.path() / "user" / "V")) << "nothing is spread over the user's files";
    EXPECT_FALSE(APP::prepareMachineRoot((folder.path() / "plain-file").string(), "", error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

// The program's preparation takes the root's lock before anything in the root changes: a new
// root, a seeded one and an empty folder are each taken by one lock at a time, and the refused
// preparation changes nothing and names the root, the holder and its PC link's port.
TEST(MachineRootSetup, AProgramsPreparationTakesTheRootForItselfAndRefusesARootInUse)
{
    apptest::TemporaryFolder factory;
    writeFile(factory.path() / "V" / "a.xml", "factory");
    apptest::TemporaryFolder parent;
    const fs::path fresh = parent.path() / "fresh";
    const fs::path empty = parent.path() / "empty";
    fs::create_directories(empty);
    const fs::path seeded = parent.path() / "seeded";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(seeded.string(), factory.path().string(), error)) << error;

    // The three starting states are a path that does not exist, a folder without entries and a
    // root prepared before without a lock.
    for (const fs::path& root : {fresh, empty, seeded}) {
        SCOPED_TRACE(root.filename().string());
        platform::MachineRootLock first;
        ASSERT_TRUE(APP::prepareMachineRoot(root.string(), factory.path().string(), first, error)) << error;
        EXPECT_TRUE(first.held());
        EXPECT_EQ(contentOf(root / "V" / "a.xml"), "factory");
        EXPECT_TRUE(fs::exists(root / APP::kRootMarkerName));
        // The port is recorded through the lock's holder, and the refusal further down has to give
        // the same number back.
        first.writePcLinkPort(42013);
        // Removed as a probe: if the refused preparation copied the factory set before it looked
        // at the lock, the file would be back.
        fs::remove(root / "V" / "a.xml");

        platform::MachineRootLock second;
        EXPECT_FALSE(APP::prepareMachineRoot(root.string(), factory.path().string(), second, error));
        // Both locks belong to this process, so the holder named is the test itself. The lock
        // therefore has to exclude a second lock object within one process, not only another
        // process.
        EXPECT_EQ(error, "the machine root " + root.string() + " is in use by another kvd-emulator (process " +
                             std::to_string(::getpid()) +
                             "), whose PC link listens on 127.0.0.1 port 42013: end that program first, or give "
                             "another root with --root DIR");
        EXPECT_FALSE(second.held());
        EXPECT_FALSE(fs::exists(root / "V" / "a.xml")) << "the refused start changed nothing";

        // The first object still exists here; release alone has to free the root. The second
        // object, refused a moment ago, must be usable for another try.
        first.release();
        EXPECT_TRUE(APP::prepareMachineRoot(root.string(), factory.path().string(), second, error)) << error;
        EXPECT_TRUE(second.held());
    }
}

// A root whose lock cannot be written is refused, for every user; a root whose folders the user
// may not write is refused too (a user other than the superuser, whom no permission stops).
TEST(MachineRootSetup, ARootThatCannotBeWrittenIsRefused)
{
    apptest::TemporaryFolder root;
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root.path().string(), "", error)) << error;
    // A folder in the place of the lock file cannot be opened for writing by any user, the
    // superuser included, so this half of the test needs no change of permissions.
    fs::create_directories(root.path() / "work" / platform::kRootLockFileName);
    platform::MachineRootLock lock;
    EXPECT_FALSE(APP::prepareMachineRoot(root.path().string(), "", lock, error));
    EXPECT_EQ(error, "the machine root " + root.path().string() + " cannot be written (" +
                         (root.path() / "work" / platform::kRootLockFileName).string() + ": Is a directory)");
    // With the folder gone the lock can be taken again, so that the next refusal comes from V and
    // not from the lock file.
    fs::remove(root.path() / "work" / platform::kRootLockFileName);

    if (::geteuid() == 0) {
        // The end-to-end test refuses a read-only mount instead.
        return;
    }
    ::chmod((root.path() / "V").c_str(), 0555);
    EXPECT_FALSE(APP::prepareMachineRoot(root.path().string(), "", lock, error));
    EXPECT_EQ(error, "the machine root " + root.path().string() + " cannot be written (" +
                         (root.path() / "V").string() + ": Permission denied)");
    // The work folder is still writable, so the lock itself can be had and the refusal comes from
    // V. A lock kept after that would shut out the next start.
    EXPECT_FALSE(lock.held()) << "given back with the refusal";
    ::chmod((root.path() / "V").c_str(), 0755);
}

} // namespace
