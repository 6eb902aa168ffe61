// The display settings in the real program on a fresh machine root: the UI announces the display
// contrast and brightness at start with their factory values 38 and 80, which a PC subscribed on
// port 1 reads at once, and answers a PC's change requests of the contrast and of the brightness with the requested value
// held to their ranges (20 to 70, 20 to 100).
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "host_link/testsupport/PcLinkCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

constexpr std::uint8_t kDisplayParameterPort = 1;
constexpr std::int32_t kContrast = 74;   // KVD_DISPLAY_CONTRAST
constexpr std::int32_t kBrightness = 75; // KVD_DISPLAY_BRIGHTNESS

// Port 1's commands: 1 subscribe to the id, 3 ask for a change of the id to the value.
std::string displayCommand(std::initializer_list<std::int32_t> fields)
{
    return pclink::encodeSignedValues(fields);
}

TEST(DisplayContrastEndToEnd, BothSettingsAreAnnouncedAtStartAndAnsweredInTheirRanges)
{
    apptest::TemporaryFolder folder;
    apptest::RunningProgram program((folder.path() / "machine").string());
    ASSERT_TRUE(program.start());
    const auto next = [&] { return program.pc.receiveText(kDisplayParameterPort); };

    ASSERT_TRUE(program.pc.send(kDisplayParameterPort, displayCommand({1, kContrast})));
    EXPECT_EQ(next(), "4 74 38") << program.output();
    struct Case {
        std::int32_t id;
        std::int32_t requested;
        const char* answer;
    };
    const Case cases[] = {{kContrast, 90, "4 74 70"}, {kContrast, 25, "4 74 25"}, {kBrightness, 120, "4 75 100"}};
    ASSERT_TRUE(program.pc.send(kDisplayParameterPort, displayCommand({1, kBrightness})));
    EXPECT_EQ(next(), "4 75 80") << program.output();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + "=" + std::to_string(c.requested));
        ASSERT_TRUE(program.pc.send(kDisplayParameterPort, displayCommand({3, c.id, c.requested})));
        EXPECT_EQ(next(), c.answer) << program.output();
    }
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
