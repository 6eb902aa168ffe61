// Moving without replacing, replacing a file whole, private folders and folder trees copied on the
// host's file system.
#include "platform/HostFiles.h"

#include "platform/testsupport/FolderEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the host file functions on real files in a temporary folder made anew for each test, and
// judges them by what is on disk afterwards as well as by their return values. A refused or failed
// call is followed in several tests by a look at the source and target, which must be as before.
// The tree copy is measured against the standard library's copy of the same tree. Tests that
// change the process-wide creation mask put the former one back at their end.
class HostFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the six X's, so the pattern has to be a writable
        // string and is read back only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-hostfiles-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        // With an error code given, remove_all reports a failure there instead of throwing out of
        // the teardown.
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    // Replaces any earlier content of the file. The stream is a temporary that closes at the end
    // of its statement, so the bytes are on disk before the path is returned.
    std::string put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
        return (m_folder / name).string();
    }
    // A file that cannot be opened also reads as "", so a test for an empty file has to check its
    // existence separately.
    static std::string text(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    fs::path m_folder;
};

TEST_F(HostFilesTest, MovesButNeverReplaces)
{
    const std::string a = put("a.txt", "a");
    const std::string b = put("b.txt", "b");
    EXPECT_FALSE(platform::moveWithoutReplacing(a, b));
    EXPECT_EQ(text(a), "a");
    EXPECT_EQ(text(b), "b");

    const std::string c = (m_folder / "c.txt").string();
    EXPECT_TRUE(platform::moveWithoutReplacing(a, c));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(text(c), "a");
    EXPECT_FALSE(platform::moveWithoutReplacing(a, c)) << "the source is gone";
    EXPECT_FALSE(platform::moveWithoutReplacing("", c));

    fs::create_directories(m_folder / "dir" / "inner");
    fs::create_directories(m_folder / "other");
    // The target is an empty folder on purpose: a plain POSIX rename would replace it without an
    // error, so this fails if the move relies on rename alone.
    EXPECT_FALSE(platform::moveWithoutReplacing((m_folder / "dir").string(), (m_folder / "other").string()));
    EXPECT_TRUE(fs::exists(m_folder / "dir" / "inner"));
    EXPECT_TRUE(platform::moveWithoutReplacing((m_folder / "dir").string(), (m_folder / "moved").string()));
    EXPECT_TRUE(fs::exists(m_folder / "moved" / "inner"));
}

TEST_F(HostFilesTest, MovesAFileToAnotherFileSystem)
{
    // A rename cannot cross file systems, so the move has to take another way here. Different
    // device numbers prove that the two folders are on different file systems; where they are
    // equal, or /dev/shm is absent, the test would prove nothing and is skipped.
    struct stat here {};
    struct stat there {};
    if (::stat(m_folder.c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system at hand";
    }
    char pattern[] = "/dev/shm/kvd-hostfiles-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    // This folder lies outside m_folder, so the teardown does not reach it; the test removes it
    // itself at the end.
    const fs::path other = pattern;
    const std::string a = put("a.txt", "across");
    const std::string taken = put("taken.txt", "t");
    std::ofstream(other / "taken.txt") << "keep";

    // The rule against replacing has to hold on this way too, and a refused move must leave the
    // source in place.
    EXPECT_FALSE(platform::moveWithoutReplacing(taken, (other / "taken.txt").string()));
    EXPECT_EQ(text(other / "taken.txt"), "keep");
    EXPECT_TRUE(fs::exists(taken));
    EXPECT_TRUE(platform::moveWithoutReplacing(a, (other / "a.txt").string()));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(text(other / "a.txt"), "across");
    fs::remove_all(other);
}

TEST_F(HostFilesTest, ReplacesAFileWholeOrNotAtAll)
{
    const std::string image = put("image", "old content");
    put("image.new", "left by a killed writer"); // overwritten, then renamed away
    // The length is given because a string built from the literal alone would end at the zero
    // byte: 3 + 1 + 5 = 9 bytes, all of which must arrive.
    EXPECT_TRUE(platform::replaceFile(image, std::string("new\0bytes", 9)));
    EXPECT_EQ(text(image), std::string("new\0bytes", 9));
    EXPECT_FALSE(fs::exists(image + ".new"));

    const std::string created = (m_folder / "created").string();
    // Empty content still makes a file. Existence and size are checked separately because text()
    // gives "" for a missing file as well.
    EXPECT_TRUE(platform::replaceFile(created, ""));
    EXPECT_TRUE(fs::exists(created));
    EXPECT_EQ(fs::file_size(created), 0u);

    // The file aside cannot be made: a folder stands in its place.
    fs::create_directories(m_folder / "image.new");
    EXPECT_FALSE(platform::replaceFile(image, "lost"));
    EXPECT_EQ(text(image), std::string("new\0bytes", 9));
    // Clears the obstacle, so that the failures below have causes of their own.
    fs::remove(m_folder / "image.new");

    // The rename fails: the target is a folder. Nothing is left aside.
    fs::create_directories(m_folder / "folder" / "inner");
    EXPECT_FALSE(platform::replaceFile((m_folder / "folder").string(), "x"));
    EXPECT_FALSE(fs::exists(m_folder / "folder.new"));
    EXPECT_TRUE(fs::exists(m_folder / "folder" / "inner"));

    EXPECT_FALSE(platform::replaceFile((m_folder / "missing" / "file").string(), "x"));
    EXPECT_FALSE(platform::replaceFile("", "x"));
}

TEST_F(HostFilesTest, EachCallerGetsAFolderOfItsOwn)
{
    const std::string first = platform::createUniqueFolder(m_folder.string(), "work-");
    const std::string second = platform::createUniqueFolder(m_folder.string(), "work-");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_EQ(fs::path(first).parent_path(), m_folder);
    // rfind with position 0 can match only at the start, so 0 means that the name begins with the
    // prefix.
    EXPECT_EQ(fs::path(first).filename().string().rfind("work-", 0), 0u);
    EXPECT_EQ(fs::status(first).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    // A missing parent is not created; the empty string reports the failure.
    EXPECT_TRUE(platform::createUniqueFolder((m_folder / "missing").string(), "work-").empty());
}

// Takes every entry, for copies that are to be complete. The arguments are the entry's path
// relative to the source and whether it is a folder.
bool takesAll(const std::string&, bool)
{
    return true;
}

// The copy std::filesystem makes of the same tree: the files with copy_file, the folders made anew.
void copyWithStandardLibrary(const fs::path& from, const fs::path& to)
{
    // The iterator gives a folder before its contents, so each target folder exists when its files
    // are copied. It does not descend into linked folders, while copy_file follows a linked file
    // and copies its content.
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / entry.path().lexically_relative(from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::copy_file(entry.path(), target, fs::copy_options::skip_existing);
        }
    }
}

TEST_F(HostFilesTest, CopiesAFolderTreeAsTheStandardLibrarysCopyDoes)
{
    const fs::path from = m_folder / "from";
    fs::create_directories(from / "V" / "Import" / "deep");
    fs::create_directories(from / "empty");
    struct File {
        const char* name;
        std::string bytes;
        fs::perms permissions;
    };
    // 307217 bytes, an odd size that does not end on a block boundary. The i / 7 term keeps the
    // pattern from repeating every 256 bytes: byte 0 is 0, byte 256 is 36, so a block copied to
    // the wrong place shows.
    std::string large(300 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>(i * 131 + i / 7);
    }
    const File files[] = {
        {"top.txt", "top", fs::perms(0644)},
        {"V/Import/a.xml", "<a/>", fs::perms(0600)},
        {"V/Import/deep/tool", "#!/bin/sh\n", fs::perms(0755)},
        {"V/shared", "for all", fs::perms(0666)},
        {"V/read-only", "fixed", fs::perms(0444)},
        {"V/large.bin", large, fs::perms(0640)},
        {"V/empty.txt", "", fs::perms(0644)},
    };
    for (const File& file : files) {
        std::ofstream(from / file.name, std::ios::binary) << file.bytes;
        // Set only after writing, since a file with mode 0444 could not ordinarily be opened for
        // writing, and set explicitly so that the creation mask has no part in it.
        fs::permissions(from / file.name, file.permissions);
    }
    fs::create_symlink(from / "top.txt", from / "V" / "linked.txt");

    // Under both the usual creation mask and one that takes away more than any file's bits.
    for (const mode_t mask : {mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(mask);
        // The mask belongs to the whole process, so both copies are made under the same one and it
        // is put back before the results are compared. The folder names carry it in decimal: 022
        // gives "copied18", 077 gives "copied63".
        const mode_t before = ::umask(mask);
        const fs::path copied = m_folder / ("copied" + std::to_string(mask));
        const fs::path expected = m_folder / ("expected" + std::to_string(mask));
        fs::create_directories(copied);
        fs::create_directories(expected);
        std::string error;
        EXPECT_TRUE(platform::copyFolderTree(from.string(), copied.string(), &takesAll, error)) << error;
        copyWithStandardLibrary(from, expected);
        ::umask(before);

        const auto want = kvdtest::folderEntries(expected);
        // Seven files, the link and the four folders V, V/Import, V/Import/deep and empty. The
        // count guards against two trees that agree only because both are incomplete.
        EXPECT_EQ(want.size(), 12u);
        EXPECT_EQ(kvdtest::folderEntries(copied), want);
        // Modes appear in decimal: 420 is 0644, the mode of top.txt.
        EXPECT_EQ(want.at("V/linked.txt"), "file 420 top") << "a link's target is copied";
    }
}

TEST_F(HostFilesTest, CopiesOnlyTheTakenEntriesAndKeepsWhatIsThere)
{
    // Fixes the modes expected below: new folders get 0755, shown as 493, and new files 0644,
    // shown as 420.
    const mode_t before = ::umask(022);
    const fs::path from = m_folder / "from";
    fs::create_directories(from / "screens" / "inner");
    fs::create_directories(from / "V" / "screens");
    std::ofstream(from / "screens" / "inner" / "a.scr") << "screen";
    std::ofstream(from / "V" / "screens" / "kept.txt") << "kept";
    std::ofstream(from / "README.md") << "notes";
    std::ofstream(from / "V" / "README.md") << "a drive's file";
    std::ofstream(from / "V" / "present.txt") << "factory";
    const fs::path to = m_folder / "to";
    fs::create_directories(to / "V");
    std::ofstream(to / "V" / "present.txt") << "the machine's";

    // Being static, the list can be used by the lambda without a capture, which keeps the lambda
    // convertible to a plain function pointer like &takesAll. It outlives the test, so it is
    // cleared for a repeated run in the same process.
    static std::vector<std::pair<std::string, bool>> asked;
    asked.clear();
    const auto takes = [](const std::string& relative, bool folder) {
        asked.emplace_back(relative, folder);
        // The whole relative path is compared, so only the top-level entries are refused;
        // V/screens and V/README.md have the same last names and are taken.
        return relative != "screens" && relative != "README.md";
    };
    std::string error;
    ASSERT_TRUE(platform::copyFolderTree(from.string(), to.string(), takes, error)) << error;
    EXPECT_EQ(kvdtest::folderEntries(to),
              (std::map<std::string, std::string>{{"V", "folder 493"},
                                                  {"V/README.md", "file 420 a drive's file"},
                                                  {"V/present.txt", "file 420 the machine's"},
                                                  {"V/screens", "folder 493"},
                                                  {"V/screens/kept.txt", "file 420 kept"}}));
    for (const auto& [relative, folder] : asked) {
        EXPECT_NE(relative.rfind("screens/", 0), 0u) << "a refused folder is not entered: " << relative;
        EXPECT_EQ(folder, fs::is_directory(from / relative)) << relative;
    }
    EXPECT_EQ(asked.size(), 7u);
    ::umask(before);
}

TEST_F(HostFilesTest, ListsTheFilesBelowAFolderSorted)
{
    const fs::path folder = m_folder / "set";
    fs::create_directories(folder / "a" / "b");
    fs::create_directories(folder / "empty");
    std::ofstream(folder / "b.txt") << "b";
    std::ofstream(folder / "a" / "z.txt") << "z";
    std::ofstream(folder / "a" / "b" / "c.txt") << "c";
    std::ofstream(folder / "A.txt") << "upper case sorts first";
    fs::create_symlink(folder / "a" / "z.txt", folder / "linked-file");
    fs::create_symlink(folder / "a", folder / "linked-folder");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);

    // The order is by byte value, so "A.txt" comes before "a/b/c.txt". A link to a file counts as
    // a file, while the empty folder, the linked folder with all below it, and the pipe are left
    // out.
    EXPECT_EQ(platform::listFilesBelow(folder.string()),
              (std::vector<std::string>{"A.txt", "a/b/c.txt", "a/z.txt", "b.txt", "linked-file"}));
    EXPECT_TRUE(platform::listFilesBelow((m_folder / "missing").string()).empty());
    EXPECT_TRUE(platform::listFilesBelow("").empty());
}

TEST_F(HostFilesTest, ATreeThatCannotBeCopiedIsNamedInTheError)
{
    const fs::path from = m_folder / "from";
    fs::create_directories(from / "V");
    std::ofstream(from / "V" / "a.txt") << "a";
    // A pipe is neither file nor folder. An ordinary open for reading would wait for a writer that
    // never comes, so a copy that tried it would hang here.
    ASSERT_EQ(::mkfifo((from / "V" / "pipe").c_str(), 0644), 0);
    const fs::path to = m_folder / "to";
    fs::create_directories(to);
    std::string error;

    EXPECT_FALSE(platform::copyFolderTree(from.string(), to.string(), &takesAll, error));
    // Only the start is compared: the words after the colon give the reason and are left open.
    EXPECT_EQ(error.rfind("cannot copy " + (from / "V" / "pipe").string() + ": ", 0), 0u) << error;

    fs::remove(from / "V" / "pipe");
    // The failed copy may already have made V in the target, which has to go before a file can
    // take its place.
    fs::remove_all(to / "V");
    std::ofstream(to / "V") << "a file where the folder goes";
    EXPECT_FALSE(platform::copyFolderTree(from.string(), to.string(), &takesAll, error));
    // The error names the source entry, although the obstacle is in the target.
    EXPECT_EQ(error.rfind("cannot copy " + (from / "V").string() + ": ", 0), 0u) << error;

    EXPECT_FALSE(platform::copyFolderTree((m_folder / "missing").string(), to.string(), &takesAll, error));
    EXPECT_EQ(error.rfind("cannot read " + (m_folder / "missing").string() + ": ", 0), 0u) << error;
    EXPECT_FALSE(platform::copyFolderTree(from.string(), (m_folder / "missing").string(), &takesAll, error));
    // Of the two paths passed, only the target's contains this word, so the error has to name the
    // target folder.
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

} // namespace
