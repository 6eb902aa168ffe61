// The bobbin-winder speed pop-up of the real program on a fresh machine root, offscreen: in Sewing
// a script announces the bobbin winder switched on and the pop-up opens over the sewing screen (the
// copy equals the reference picture beside the test); switched off, it is gone. The simulation
// window's bobbin-winder switch does the same through the machine: the machine controller turns
// the switch's input into KVD_BOBBIN_WINDER_IS_ACTIVATED, which a PC reads on port 1.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "host_link/testsupport/PcLinkCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::RunningProgram;

constexpr const char* kBobbinWinderReference = "app/tests/reference/bobbin-winder.png";
constexpr std::uint8_t kParameterPort = 1;
constexpr std::int32_t kWinderActivated = 181; // KVD_BOBBIN_WINDER_IS_ACTIVATED
// The bobbin-winder switch's centre in the simulation window.
constexpr std::int32_t kWinderSwitchX = 933 + 27;
constexpr std::int32_t kWinderSwitchY = 594 + 27;

// The bobbin winder switched on or off, as its switch's owner announces it.
std::string bobbinWinder(bool on)
{
    return apptest::element("CCmdPARParameterChanged",
                            "<ParamName>\"KVD_BOBBIN_WINDER_IS_ACTIVATED\"</ParamName><ParamValue v=\"VARIANT\">"
                            "<VARIANT_TYPE>1</VARIANT_TYPE><VARIANT_VALUE>" +
                                std::string(on ? "1" : "0") + "</VARIANT_VALUE></ParamValue>");
}

TEST(BobbinWinderScreenEndToEnd, TheBobbinWinderOpensItsWindowOverTheSewingScreenAndClosesIt)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));

    ASSERT_TRUE(program.scriptSucceeds(bobbinWinder(true))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "bobbin-winder.png", kBobbinWinderReference)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(bobbinWinder(false))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "back.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip))
        << "the pop-up is still on the screen\n"
        << program.output();
    program.expectOrderlyEnd();
}

TEST(BobbinWinderScreenEndToEnd, TheSimulationWindowsSwitchSwitchesTheWinderAndItsWindow)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));
    ASSERT_TRUE(program.pc.send(kParameterPort, pclink::encodeSignedValues({1, kWinderActivated})));
    EXPECT_EQ(program.pc.receiveText(kParameterPort), "4 181 0") << program.output();

    ASSERT_TRUE(program.scriptSucceeds(apptest::windowClick(kWinderSwitchX, kWinderSwitchY))) << program.output();
    EXPECT_EQ(program.pc.receiveText(kParameterPort), "4 181 1") << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "bobbin-winder.png", kBobbinWinderReference)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(apptest::windowClick(kWinderSwitchX, kWinderSwitchY))) << program.output();
    EXPECT_EQ(program.pc.receiveText(kParameterPort), "4 181 0") << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "back.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip))
        << "the pop-up is still on the screen\n"
        << program.output();
    program.expectOrderlyEnd();
}

} // namespace
