/*
 * Checks how the display switch is read from a registry store kept in a temporary folder, looking
 * at both the returned flag and the value left behind. A table case seeds the value, or leaves it
 * out, and reads the flag; a second store on the same file then shows what was really written
 * there. The last test blocks the file itself and expects the flag to be off.
 */
#include "emulator/PFGWin32/DisplayItems.h"

#include "app/tests/AppTestSupport.h"
#include "platform/RegistryStore.h"

#include <cstdint>
#include <vector>

namespace {

struct Stored {
    platform::RegStatus status;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;
};

Stored readStored(const platform::RegistryStore& store)
{
    Stored stored;
    std::uint32_t length = 0;
    // Passing no buffer asks only for type and length; the second query fills the bytes once they
    // are sized to that length.
    stored.status = store.queryValue(PFGWin32::kDisplayKey, PFGWin32::kDisplayValue, &stored.type, nullptr, &length);
    stored.bytes.resize(length);
    if (stored.status == platform::RegStatus::ok) {
        store.queryValue(PFGWin32::kDisplayKey, PFGWin32::kDisplayValue, &stored.type, stored.bytes.data(), &length);
    }
    return stored;
}

TEST(DisplayItems, ReadsTheSwitchAndRepairsWhatCannotBeRead)
{
    struct Case {
        const char* what;
        bool present;
        std::uint32_t type;
        std::vector<std::uint8_t> bytes;
        bool display;
        std::uint32_t typeAfter;
        std::vector<std::uint8_t> bytesAfter;
    };
    const std::vector<std::uint8_t> dwordZero = {0, 0, 0, 0};
    // The 8-byte value starts with 1 yet must read as off, so its content is not used. The binary
    // {0, 1} must read as on, which a check of the first byte alone would miss.
    const Case cases[] = {
        {"missing: written as DWORD 0", false, 0, {}, false, platform::kRegDword, dwordZero},
        {"1: on", true, platform::kRegDword, {1, 0, 0, 0}, true, platform::kRegDword, {1, 0, 0, 0}},
        {"0: off, left alone", true, platform::kRegDword, dwordZero, false, platform::kRegDword, dwordZero},
        {"8 bytes: too long, overwritten",
         true,
         platform::kRegQword,
         {1, 0, 0, 0, 0, 0, 0, 0},
         false,
         platform::kRegDword,
         dwordZero},
        {"any type is read as it is", true, platform::kRegBinary, {0, 1}, true, platform::kRegBinary, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::TemporaryFolder folder;
        std::string file = folder / "registry.txt";
        {
            // This store is destroyed at the end of the block, before the file is opened again.
            platform::RegistryStore store(file);
            // When the value is to be missing, its key is not created either, so the reader must
            // supply both.
            if (c.present) {
                ASSERT_EQ(store.createKey(PFGWin32::kDisplayKey), platform::RegStatus::ok);
                ASSERT_EQ(store.setValue(PFGWin32::kDisplayKey, PFGWin32::kDisplayValue, c.type, c.bytes.data(),
                                         static_cast<std::uint32_t>(c.bytes.size())),
                          platform::RegStatus::ok);
            }
            EXPECT_EQ(PFGWin32::readDisplayItemsFlag(store), c.display);
        }
        platform::RegistryStore reopened(file);
        Stored stored = readStored(reopened);
        ASSERT_EQ(stored.status, platform::RegStatus::ok);
        EXPECT_EQ(stored.type, c.typeAfter);
        EXPECT_EQ(stored.bytes, c.bytesAfter);
    }
}

TEST(DisplayItems, AStoreThatCannotBeWrittenHidesTheConsole)
{
    apptest::TemporaryFolder folder;
    // A non-empty directory at the file's path can be neither opened for writing nor replaced by a
    // renamed file.
    std::filesystem::create_directories(folder.path() / "registry.txt" / "in-the-way");
    platform::RegistryStore store(folder / "registry.txt");
    EXPECT_FALSE(PFGWin32::readDisplayItemsFlag(store));
}

} // namespace
