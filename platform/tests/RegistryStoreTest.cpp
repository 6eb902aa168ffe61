/*
 * Checks a registry store that keeps keys and typed values in a text file, and the key handle that
 * works on such a store. The tests share a fixture that gives each one a new temporary folder and
 * a file path inside it, so no test meets another's keys. Most write through the store and query
 * it back, one reopens the file with a second store, and two prepare the disk beforehand to see
 * how loading and saving cope with damage or a blocked path. A key has to be created before values
 * can be set under it.
 */
#include "platform/RegistryStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "Software\\Tolvane\\Kvd\\PFGWin32";

class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X characters, so the pattern has to be a
        // string of its own that can be changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-registry-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // Only the outer folder exists at this point: the "registry" folder is left for the store
        // to make when it first saves.
        m_file = (m_folder / "registry" / "registry.txt").string();
    }
    void TearDown() override { fs::remove_all(m_folder); }

    struct Read {
        platform::RegStatus status;
        std::uint32_t type = 0;
        std::vector<std::uint8_t> bytes;
    };
    // Asks twice: with no buffer to learn the length, then with a buffer of just that size. A
    // failed first query returns its status with no bytes. For an empty value the length is 0 and
    // the second query has no room to fill, which must still give ok.
    static Read read(const platform::RegistryStore& store, const std::string& key, const std::string& name)
    {
        Read result;
        std::uint32_t length = 0;
        result.status = store.queryValue(key, name, &result.type, nullptr, &length);
        if (result.status != platform::RegStatus::ok) {
            return result;
        }
        result.bytes.resize(length);
        result.status = store.queryValue(key, name, &result.type, result.bytes.data(), &length);
        return result;
    }

    fs::path m_folder;
    std::string m_file;
};

TEST_F(RegistryStoreTest, ValuesKeepTypeAndExactBytesAcrossReopen)
{
    struct Case {
        const char* name;
        std::uint32_t type;
        std::vector<std::uint8_t> bytes;
    };
    // The edge cases are a text with its closing zero, a value of no bytes, and a type number
    // without a named constant. The last name holds a space, a percent sign and a line break,
    // which a file read line by line can only keep if the name is escaped.
    const Case cases[] = {
        {"DisplayItems", platform::kRegDword, {1, 0, 0, 0}},
        {"Eight", platform::kRegBinary, {0, 1, 2, 3, 4, 5, 6, 0xFF}},
        {"Text", platform::kRegSz, {'a', 'b', 0}},
        {"Empty", platform::kRegBinary, {}},
        {"Wide", platform::kRegQword, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"with space %and\nnewline", 99, {0x0A, 0x25}},
    };
    {
        // The inner block ends this store before the next one opens the file, so what is read back
        // can only come from the disk.
        platform::RegistryStore store(m_file);
        ASSERT_EQ(store.createKey(kKey), platform::RegStatus::ok);
        for (const Case& c : cases) {
            ASSERT_EQ(store.setValue(kKey, c.name, c.type, c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())),
                      platform::RegStatus::ok)
                << c.name;
        }
    }
    platform::RegistryStore reopened(m_file);
    // Only the full path was created, so the keys above it have to exist as a result.
    EXPECT_TRUE(reopened.hasKey("Software\\Tolvane"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Read value = read(reopened, kKey, c.name);
        ASSERT_EQ(value.status, platform::RegStatus::ok);
        EXPECT_EQ(value.type, c.type);
        EXPECT_EQ(value.bytes, c.bytes);
    }
}

TEST_F(RegistryStoreTest, KeysAndNamesMatchWithoutRegardToCase)
{
    platform::RegistryStore store(m_file);
    ASSERT_EQ(store.createKey(kKey), platform::RegStatus::ok);
    std::uint32_t one = 1;
    // The four bytes are taken as they lie in memory, so 1 reads back as 1, 0, 0, 0 on a
    // little-endian host.
    ASSERT_EQ(store.setValue("software\\TOLVANE\\kvd\\pfgwin32", "displayitems", platform::kRegDword, &one, 4),
              platform::RegStatus::ok);
    Read value = read(store, kKey, "DisplayItems");
    EXPECT_EQ(value.status, platform::RegStatus::ok);
    EXPECT_EQ(value.bytes, (std::vector<std::uint8_t>{1, 0, 0, 0}));
}

TEST_F(RegistryStoreTest, QueryAnswersLikeTheHost)
{
    platform::RegistryStore store(m_file);
    ASSERT_EQ(store.createKey(kKey), platform::RegStatus::ok);
    std::uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(store.setValue(kKey, "Eight", platform::kRegBinary, eight, 8), platform::RegStatus::ok);

    std::uint32_t buffer = 0;
    std::uint32_t type = 0;
    std::uint32_t length = sizeof buffer;
    // The length goes in as the room, 4, and comes out as the size needed, 8. The type is told
    // even though no bytes are copied.
    EXPECT_EQ(store.queryValue(kKey, "Eight", &type, &buffer, &length), platform::RegStatus::moreData);
    EXPECT_EQ(length, 8u) << "the size needed";
    EXPECT_EQ(buffer, 0u) << "no bytes on a short buffer";
    EXPECT_EQ(type, platform::kRegBinary);

    // The query before left 8 here, which would overstate the four-byte buffer.
    length = 4;
    EXPECT_EQ(store.queryValue(kKey, "Missing", &type, &buffer, &length), platform::RegStatus::notFound);
    EXPECT_EQ(store.queryValue("Software\\Nowhere", "Eight", &type, &buffer, &length), platform::RegStatus::notFound);
    EXPECT_EQ(store.setValue("Software\\Nowhere", "Eight", platform::kRegBinary, eight, 8),
              platform::RegStatus::notFound);
}

TEST_F(RegistryStoreTest, RefusesMalformedKeyPaths)
{
    platform::RegistryStore store(m_file);
    // Each path has an empty part: the whole of it, the start, the end, or the middle between two
    // separators.
    for (const char* path : {"", "\\Software", "Software\\", "Software\\\\Kvd"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(store.createKey(path), platform::RegStatus::failed);
    }
    EXPECT_FALSE(fs::exists(m_file)) << "nothing was written";
}

TEST_F(RegistryStoreTest, UnwritableStoreFailsAndKeepsItsState)
{
    fs::create_directories(m_folder / "blocked");
    // A folder in place of the file: it can be neither read nor replaced.
    std::string file = (m_folder / "blocked").string();
    // An entry inside keeps the folder from being removed as an empty one to make way for the
    // file.
    fs::create_directories(m_folder / "blocked" / "x");
    platform::RegistryStore store(file);
    EXPECT_EQ(store.createKey(kKey), platform::RegStatus::failed);
    // The key must not stay in memory when saving it failed, or the store would differ from its
    // file.
    EXPECT_FALSE(store.hasKey(kKey));
}

TEST_F(RegistryStoreTest, SkipsDamagedLinesAndKeepsTheRest)
{
    fs::create_directories(fs::path(m_file).parent_path());
    {
        std::ofstream file(m_file);
        // A value line holds type, length, bytes in hex and name, so the first is type 4 with the
        // bytes 1, 0, 0, 0. ShortHex has three bytes for a length of 4, WrongLength four for a
        // length of 8. A lone dash stands for no bytes.
        file << "[Software\\Kvd]\n"
                "4 4 01000000 Good\n"
                "4 4 010000 ShortHex\n"
                "4 8 01000000 WrongLength\n"
                "x 4 01000000 BadType\n"
                "4 4 0100zz00 BadHex\n"
                "garbage\n"
                "[Software\\\\Broken]\n"
                "4 4 02000000 UnderBrokenKey\n"
                "[Software\\Kvd\\Sub]\n"
                "3 0 - Empty\n";
    }
    platform::RegistryStore store(m_file);
    EXPECT_EQ(read(store, "Software\\Kvd", "Good").bytes, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    // UnderBrokenKey is looked up in the last good key before the broken heading, since a value
    // below a refused heading must not slip into that one.
    for (const char* name : {"ShortHex", "WrongLength", "BadType", "BadHex", "UnderBrokenKey"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read(store, "Software\\Kvd", name).status, platform::RegStatus::notFound);
    }
    EXPECT_FALSE(store.hasKey("Software\\\\Broken"));
    Read empty = read(store, "Software\\Kvd\\Sub", "Empty");
    EXPECT_EQ(empty.status, platform::RegStatus::ok);
    EXPECT_TRUE(empty.bytes.empty());
}

TEST_F(RegistryStoreTest, OpenKeyHandleQueriesAndSets)
{
    platform::RegistryStore store(m_file);
    platform::RegistryKey key;
    EXPECT_FALSE(key.open(store, kKey)) << "open does not create";
    ASSERT_TRUE(key.create(store, kKey));
    std::uint32_t value = 7;
    ASSERT_EQ(key.setValue("Seven", platform::kRegDword, &value, 4), platform::RegStatus::ok);
    key.close();
    // A closed handle refuses to set values, although the key itself is still in the store.
    EXPECT_EQ(key.setValue("Seven", platform::kRegDword, &value, 4), platform::RegStatus::failed);

    platform::RegistryKey again;
    ASSERT_TRUE(again.open(store, kKey));
    std::uint32_t read = 0;
    std::uint32_t length = 4;
    // The type may be left out by passing null, and a buffer of exactly the value's size is
    // enough.
    EXPECT_EQ(again.queryValue("Seven", nullptr, &read, &length), platform::RegStatus::ok);
    EXPECT_EQ(read, 7u);
}

} // namespace
