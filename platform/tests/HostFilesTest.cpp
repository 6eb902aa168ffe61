// Moving without replacing, replacing a file whole, and private folders on the host's file system.
#include "platform/HostFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class HostFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-hostfiles-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    std::string put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
        return (m_folder / name).string();
    }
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
    EXPECT_FALSE(platform::moveWithoutReplacing((m_folder / "dir").string(), (m_folder / "other").string()));
    EXPECT_TRUE(fs::exists(m_folder / "dir" / "inner"));
    EXPECT_TRUE(platform::moveWithoutReplacing((m_folder / "dir").string(), (m_folder / "moved").string()));
    EXPECT_TRUE(fs::exists(m_folder / "moved" / "inner"));
}

TEST_F(HostFilesTest, MovesAFileToAnotherFileSystem)
{
    struct stat here {};
    struct stat there {};
    if (::stat(m_folder.c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system at hand";
    }
    char pattern[] = "/dev/shm/kvd-hostfiles-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path other = pattern;
    const std::string a = put("a.txt", "across");
    const std::string taken = put("taken.txt", "t");
    std::ofstream(other / "taken.txt") << "keep";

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
    EXPECT_TRUE(platform::replaceFile(image, std::string("new\0bytes", 9)));
    EXPECT_EQ(text(image), std::string("new\0bytes", 9));
    EXPECT_FALSE(fs::exists(image + ".new"));

    const std::string created = (m_folder / "created").string();
    EXPECT_TRUE(platform::replaceFile(created, ""));
    EXPECT_TRUE(fs::exists(created));
    EXPECT_EQ(fs::file_size(created), 0u);

    // The file aside cannot be made: a folder stands in its place.
    fs::create_directories(m_folder / "image.new");
    EXPECT_FALSE(platform::replaceFile(image, "lost"));
    EXPECT_EQ(text(image), std::string("new\0bytes", 9));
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
    EXPECT_EQ(fs::path(first).filename().string().rfind("work-", 0), 0u);
    EXPECT_EQ(fs::status(first).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_TRUE(platform::createUniqueFolder((m_folder / "missing").string(), "work-").empty());
}

} // namespace
