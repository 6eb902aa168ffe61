// The desktop window's position: centred, clamped, overridden by the stored corner, stored on
// every move; bad stored values and a store that cannot be written are traced, never fatal.
#include "ui/UUIWin32/CWindowPosition.h"
#include "ui/UUIWin32/tests/UuiWinTestSupport.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "platform/RegistryStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace uuiwinpositiontest {

using UUIWin32::CWindowPosition;

// The defaulted equality compares both coordinates, so one EXPECT_EQ checks a whole corner.
struct Place {
    std::int32_t x, y;
    bool operator==(const Place&) const = default;
};

// Lives in the namespace of Place so that gtest finds it by argument-dependent lookup and prints a
// failed corner as "(720, 404)".
std::ostream& operator<<(std::ostream& out, const Place& place)
{
    return out << "(" << place.x << ", " << place.y << ")";
}

Place place(const CWindowPosition& position, std::int32_t desktopWidth, std::int32_t desktopHeight)
{
    // No test here expects -1, so a coordinate that the call leaves unwritten fails its
    // comparison.
    Place result{-1, -1};
    position.place(480, 272, desktopWidth, desktopHeight, result.x, result.y);
    return result;
}

class WindowPosition : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the store's file path needs root,
    // and position works on store.
    uuiwintest::OsServices services;
    uuiwintest::TemporaryRoot root;
    platform::RegistryStore store{root.path() + "/registry.txt"};
    CWindowPosition position{store};
};

} // namespace uuiwinpositiontest

using namespace uuiwinpositiontest;

TEST_F(WindowPosition, CentredClampedAndOverriddenByTheStoredCorner)
{
    // Half of what the window leaves free: (1920 - 480) / 2 = 720 and (1080 - 272) / 2 = 404.
    EXPECT_EQ(place(position, 1920, 1080), (Place{720, 404}));
    // One spare pixel each way halves to 0 in whole numbers.
    EXPECT_EQ(place(position, 481, 273), (Place{0, 0}));
    // Centring would give (400 - 480) / 2 = -40 and (200 - 272) / 2 = -36; both are clamped to 0.
    EXPECT_EQ(place(position, 400, 200), (Place{0, 0})) << "a desktop smaller than the window";
    EXPECT_EQ(place(position, 0, 0), (Place{20, 20})) << "an unknown desktop";

    position.save(-30, 75);
    // The negative x comes back as 0, while y = 75 is used as stored instead of the centred 404.
    EXPECT_EQ(place(position, 1920, 1080), (Place{0, 75}));
    // The stored corner also wins over the (20, 20) used for a desktop of size zero.
    EXPECT_EQ(place(position, 0, 0), (Place{0, 75}));

    // One value alone overrides its coordinate.
    platform::RegistryStore other(root.path() + "/other.txt");
    ASSERT_EQ(other.createKey(CWindowPosition::kKey), platform::RegStatus::ok);
    const std::uint32_t y = 33;
    ASSERT_EQ(other.setValue(CWindowPosition::kKey, "yTopLeft", platform::kRegDword, &y, 4), platform::RegStatus::ok);
    // x has no stored value and stays centred at 720; y takes the stored 33 instead of 404.
    EXPECT_EQ(place(CWindowPosition(other), 1920, 1080), (Place{720, 33}));
}

TEST_F(WindowPosition, MovingStoresTheCornerAsDwords)
{
    position.save(123, 456);
    // A fresh store reads the file: the values reached it.
    platform::RegistryStore reread(store.getFilePath());
    for (const auto& [name, expected] : {std::pair{"xTopLeft", 123U}, std::pair{"yTopLeft", 456U}}) {
        std::uint32_t type = 0;
        std::uint32_t value = 0;
        // Handed over by address like type and value, so each pass starts again with room for the
        // 4 bytes of a DWORD.
        std::uint32_t length = 4;
        ASSERT_EQ(reread.queryValue(CWindowPosition::kKey, name, &type, &value, &length), platform::RegStatus::ok);
        EXPECT_EQ(type, platform::kRegDword);
        EXPECT_EQ(value, expected);
    }
    // Starting from 0 shows that 123 and 456 were really loaded.
    std::int32_t x = 0;
    std::int32_t y = 0;
    CWindowPosition(reread).load(x, y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
}

TEST_F(WindowPosition, AValueOfAnotherTypeIsIgnoredWithAWarning)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_EQ(store.createKey(CWindowPosition::kKey), platform::RegStatus::ok);
    // Three digits and the terminator make 4 bytes, the size of a DWORD, so only the type tells
    // this value apart.
    const char text[] = "100";
    ASSERT_EQ(store.setValue(CWindowPosition::kKey, "xTopLeft", platform::kRegSz, text, sizeof(text)),
              platform::RegStatus::ok);
    const std::uint64_t wide = 7;
    ASSERT_EQ(store.setValue(CWindowPosition::kKey, "yTopLeft", platform::kRegQword, &wide, 8),
              platform::RegStatus::ok);
    // Both stored values are passed over, which leaves the centred corner. This call also has to
    // come before the captured text is read, since loading is what traces the warnings.
    EXPECT_EQ(place(position, 1920, 1080), (Place{720, 404}));
    const std::string traced = capture.text();
    EXPECT_NE(traced.find("xTopLeft is not a DWORD (type 1, 4 bytes)"), std::string::npos) << traced;
    EXPECT_NE(traced.find("yTopLeft is not a DWORD (type 11, 8 bytes)"), std::string::npos) << traced;
}

TEST_F(WindowPosition, AStoreThatCannotBeWrittenIsAnErrorTrace)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // This save comes before the path is blocked, so the later failure hits a store that has
    // already been used.
    position.save(1, 2);
    // The store's file becomes a folder: nothing can be written any more.
    std::filesystem::remove(store.getFilePath());
    std::filesystem::create_directories(store.getFilePath());
    position.save(5, 6);
    EXPECT_NE(capture.text().find("Cannot write the window position's registry value xTopLeft = 5"), std::string::npos)
        << capture.text();

    // A store below a plain file: not even its key can be made.
    std::ofstream(root.path() + "/plain") << "x";
    platform::RegistryStore unwritable(root.path() + "/plain/registry.txt");
    CWindowPosition(unwritable).save(5, 6);
    EXPECT_NE(capture.text().find("Cannot open the window position's registry key"), std::string::npos)
        << capture.text();
    // Placing still works without a usable key and falls back to the centred corner.
    EXPECT_EQ(place(CWindowPosition(unwritable), 1920, 1080), (Place{720, 404}));
}
