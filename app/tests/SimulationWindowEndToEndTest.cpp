// The simulation window of the real program on a fresh machine root, offscreen: the desktop
// window's picture shows the front panel around the machine screen (the machine screen's own copy,
// 480 x 272, in the clipboard's file, is the same as the window's rectangle at 283, 45); a click
// on the foot-control button turns the shaft (the emulated shaft's speed, forwarded on port 5, and
// the speed that the machine publishes rise above 0); while it sews, the seam grows on the fabric
// panel until it runs out at the panel's top edge; a second click stops the shaft (both speeds
// fall to 0), and the stitches stay on the panel. The pictures stay in the test program's build
// folder (simulation-window/) for inspection.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using apptest::RunningProgram;
using namespace std::chrono_literals;

// The foot-control button's centre in the window.
constexpr std::int32_t kFootControlX = 259;
constexpr std::int32_t kFootControlY = 649;
// The fabric panel: the fabric under the presser foot with the stitches sewn.
constexpr int kSimFabricLeft = 438;
constexpr int kSimFabricTop = 472;
constexpr int kSimFabricWidth = 116;
constexpr int kSimFabricHeight = 240;
// The panel's top rows, which the seam reaches only once more than ten stitches have been sewn
// (the needle enters a third of the panel above its bottom edge, and a stitch of the straight
// stitch moves the fabric by 2.5 mm, 12 pixels).
constexpr int kSimFabricTopRows = 8;
constexpr std::int32_t kSimStitchesSewnId = 475; // KVD_STITCHES_TOTAL_SEWING

// The whole window, or the machine screen, copied into work/<name> and read; kept beside the test
// program too.
gktest::Picture simWindowCopy(RunningProgram& program, const std::filesystem::path& root, const std::string& name,
                              bool wholeWindow)
{
    gktest::Picture picture;
    const std::string attributes = "<FileName>\"" + name + "\"</FileName>" + (wholeWindow ? "<Window>1 </Window>" : "");
    EXPECT_TRUE(program.scriptSucceeds(apptest::element("CCmdUUICopyScreen", attributes))) << program.output();
    const std::filesystem::path path = root / "work" / name;
    std::string error;
    EXPECT_TRUE(gktest::readPng(path.string(), picture, &error)) << path << ": " << error;
    const std::filesystem::path kept = std::filesystem::path(kvdtest::programBuildDir()) / "simulation-window";
    std::error_code ignored;
    std::filesystem::create_directories(kept, ignored);
    std::filesystem::copy_file(path, kept / name, std::filesystem::copy_options::overwrite_existing, ignored);
    return picture;
}

// Reads the item reports that the message gateway forwards on port 5 until one of the item holds
// a value that `wanted` accepts, or the bound passes; the last value of the item seen.
template <class Wanted>
std::optional<double> simForwardedItem(RunningProgram& program, const std::string& item, Wanted wanted,
                                       std::chrono::seconds bound, std::optional<double>* last)
{
    const std::string name = "\"" + item + "\"";
    const auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
        const std::optional<std::string> text = program.pc.receiveText(apptest::kGatewayForwardPort, 1s);
        if (!text.has_value() || text->find(name) == std::string::npos) {
            continue;
        }
        const std::size_t at = text->find("<value>");
        if (at == std::string::npos) {
            continue;
        }
        const double value = std::stod(text->substr(at + 7, 32));
        *last = value;
        if (wanted(value)) {
            return value;
        }
    }
    return std::nullopt;
}

// Registers (or unregisters) the emulator's item reports with the message gateway's forwarding:
// every change of every item, about a hundred a second for each moving one, so only while needed.
bool simForwardItems(RunningProgram& program, bool forward)
{
    return program.pc.sendText(apptest::kGatewayForwardPort,
                               std::string("<Register> ") + (forward ? "1" : "0") +
                                   " </Register>\r\n<MessageName> \"CMsgPFEItemValueChanged\" </MessageName>\r\n");
}

std::vector<std::uint32_t> simWindowRegion(const gktest::Picture& picture, int left, int top, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    for (int y = top; y < top + height && y < picture.height; ++y) {
        for (int x = left; x < left + width && x < picture.width; ++x) {
            pixels.push_back(picture.pixels[static_cast<std::size_t>(y * picture.width + x)]);
        }
    }
    return pixels;
}

// The machine screen's 480 x 272 points at (left, top) of the picture, the reverse indicator's
// blinking square (45 x 45 at 18,190 of the screen) blanked.
std::vector<std::uint32_t> simScreenPart(const gktest::Picture& picture, int left, int top)
{
    std::vector<std::uint32_t> pixels = simWindowRegion(picture, left, top, 480, 272);
    for (int y = 190; y < 190 + 45; ++y) {
        for (int x = 18; x < 18 + 45; ++x) {
            const auto at = static_cast<std::size_t>(y * 480 + x);
            if (at < pixels.size()) {
                pixels[at] = 0;
            }
        }
    }
    return pixels;
}

TEST(SimulationWindowEndToEnd, TheFrontPanelSurroundsTheMachineScreenAndTheFootControlTurnsTheShaft)
{
    apptest::TemporaryFolder folder;
    const std::filesystem::path root(folder / "machine");
    RunningProgram program(root.string(), {"--trace", "USC=Info", "--trace", "MSSZB2=Info"},
                           {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::screenShows(program, root.string(), "sewing.png", apptest::kSewingScreenReference,
                                     std::chrono::seconds(30), apptest::kStitchPreviewStrip));

    // The front panel around the machine screen, which the screen copy shows alone. The two
    // copies are taken one after the other (each takes seconds under the sanitizers) and the
    // sewing screen's reverse indicator blinks: its square is left out of the comparison.
    const gktest::Picture window = simWindowCopy(program, root, "window.png", true);
    ASSERT_EQ(window.width, 998);
    ASSERT_EQ(window.height, 720);
    const gktest::Picture screen = simWindowCopy(program, root, "screen.png", false);
    ASSERT_EQ(screen.width, 480);
    ASSERT_EQ(screen.height, 272);
    EXPECT_EQ(simScreenPart(window, 283, 45), simScreenPart(screen, 0, 0));
    const std::vector<std::uint32_t> topBar = simWindowRegion(window, 300, 5, 400, 10);
    EXPECT_EQ(std::count(topBar.begin(), topBar.end(), 0x009AA1ABU), static_cast<std::ptrdiff_t>(topBar.size()))
        << "the front panel's top bar";

    // The motor may run once the safety circuit is active and the pedal's sensor is ready.
    ASSERT_TRUE(apptest::activateSafetyCircuit(program));
    ASSERT_TRUE(apptest::waitUntilPedalReady(program));
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
    // The emulator's reports of its items, forwarded to the PC.
    ASSERT_TRUE(simForwardItems(program, true));
    ASSERT_TRUE(program.scriptSucceeds(apptest::windowClick(kFootControlX, kFootControlY))) << program.output();
    std::optional<double> lastShaftSpeed;
    EXPECT_TRUE(simForwardedItem(
        program, "MainShaftSpeed", [](double rpm) { return rpm > 0.0; }, 60s, &lastShaftSpeed))
        << "the emulated shaft does not turn; its last speed: "
        << (lastShaftSpeed ? std::to_string(*lastShaftSpeed) : "none") << "\n"
        << program.output();
    ASSERT_TRUE(simForwardItems(program, false));
    std::optional<double> lastSpeed;
    EXPECT_TRUE(apptest::waitForPublishedValue(program.pc, apptest::kCurrentSpeedId, 1, 2000, 60s, &lastSpeed))
        << "the shaft does not turn\n"
        << program.output();

    // While it sews, the window as it then shows (kept beside the test program).
    simWindowCopy(program, root, "sewing-window.png", true);

    // The seam grows from the needle up over the fabric panel until it reaches the panel's top.
    const std::vector<std::uint32_t> emptyTop =
        simWindowRegion(window, kSimFabricLeft, kSimFabricTop, kSimFabricWidth, kSimFabricTopRows);
    // A copy of the whole window is dear under the sanitizers: one a second.
    bool seamAtTheTop = false;
    for (int attempt = 0; attempt < 60 && !seamAtTheTop; ++attempt) {
        const gktest::Picture sewing = simWindowCopy(program, root, "sewing-fabric.png", true);
        seamAtTheTop =
            simWindowRegion(sewing, kSimFabricLeft, kSimFabricTop, kSimFabricWidth, kSimFabricTopRows) != emptyTop;
        if (!seamAtTheTop) {
            ASSERT_TRUE(program.scriptSucceeds(apptest::pauseMs(1000))) << program.output();
        }
    }
    EXPECT_TRUE(seamAtTheTop) << "the seam does not reach the fabric panel's top\n" << program.output();

    ASSERT_TRUE(simForwardItems(program, true));
    ASSERT_TRUE(program.scriptSucceeds(apptest::windowClick(kFootControlX, kFootControlY))) << program.output();
    // A stopping shaft's last published speed can be up to 2 rpm (the speed is published when it
    // moved by more than 2).
    EXPECT_TRUE(apptest::waitForStandstill(program.pc, 60s)) << program.output();
    EXPECT_TRUE(simForwardedItem(
        program, "MainShaftSpeed", [](double rpm) { return std::fabs(rpm) < 1.0; }, 60s, &lastShaftSpeed))
        << "the emulated shaft does not stop; its last speed: "
        << (lastShaftSpeed ? std::to_string(*lastShaftSpeed) : "none") << "\n"
        << program.output();
    // The stopped drive publishes the stitches sewn: more than the ten the seam needs.
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kSimStitchesSewnId));
    std::optional<double> sewn;
    EXPECT_TRUE(apptest::waitForPublishedValue(program.pc, kSimStitchesSewnId, 10, 1e9, 30s, &sewn))
        << "stitches sewn: " << (sewn ? std::to_string(*sewn) : "none") << "\n"
        << program.output();
    // The stitches stay on the fabric once the shaft stands, the needle up again.
    const gktest::Picture stopped = simWindowCopy(program, root, "sewn-window.png", true);
    EXPECT_NE(simWindowRegion(stopped, kSimFabricLeft, kSimFabricTop, kSimFabricWidth, kSimFabricHeight),
              simWindowRegion(window, kSimFabricLeft, kSimFabricTop, kSimFabricWidth, kSimFabricHeight));
    program.expectOrderlyEnd();
}

} // namespace
