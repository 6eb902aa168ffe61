// A new user's walk through the machine by touches and keys alone: the real start-up in this
// process with its simulation window on SDL's offscreen driver and a PC on its link that only
// clicks into the window (the pointing path, as the mouse does) and copies the window. From the
// first start's language and skin pages to Sewing; the setup key to Setup, two of its pages and
// back to its menu; the sewing key, the embroidery key to Embroidery and the sewing key back; then
// the desktop's quit, which ends the program in order. Each step's copy of the whole window is kept
// in build/test/app/user-walk/.
#include "app/MachineRootSetup.h"
#include "app/tests/ProgramInThisProcess.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "gui_kit/testsupport/GkPng.h"
#include "host_link/testsupport/PcLinkClient.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/DesktopQuit.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace userwalke2e {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct WindowPoint {
    std::int32_t x;
    std::int32_t y;
};

// The keys of the simulation window (the middle of each) and points of the machine screen, in the
// window's coordinates (the screen lies at 283, 45).
constexpr WindowPoint kSetupKey{376, 348};
constexpr WindowPoint kEmbroideryKey{444, 349};
constexpr WindowPoint kSewingKey{511, 349};
constexpr WindowPoint kSetupPagesLeave{283 + 445, 45 + 237};
constexpr WindowPoint kSetupMenuDisplay{283 + 140, 45 + 58};
constexpr WindowPoint kSetupMenuAudio{283 + 220, 45 + 135};
constexpr WindowPoint kSetupPageBack{283 + 30, 45 + 145};

class UserWalkEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
        program = std::make_unique<apptest::ProgramInThisProcess>(root);
    }
    void TearDown() override
    {
        pc.disconnect();
        if (program != nullptr && !ended) {
            EXPECT_EQ(program->stop(), 0) << program->output();
        }
        ::unsetenv("SDL_VIDEODRIVER");
    }

    bool connect()
    {
        std::uint16_t port = 0;
        kvdtest::waitUntil([&] {
            std::ifstream in(fs::path(root) / "work" / "pc-link.port");
            unsigned value = 0;
            if (in >> value && value > 0 && value <= 65535) {
                port = static_cast<std::uint16_t>(value);
            }
            return port != 0;
        });
        return port != 0 && pc.connect(port);
    }
    bool run(const std::string& commands)
    {
        if (!pc.sendCsiScript(apptest::script(commands))) {
            return false;
        }
        const std::optional<std::string> response = pc.receiveCsiResponse(120s);
        return response.has_value() && response->find("onCmdExecuterSuccessful") != std::string::npos;
    }
    // A click of the mouse at the point of the window, then a rest for the screen to follow.
    bool click(WindowPoint point)
    {
        return run(apptest::windowClick(point.x, point.y) +
                   apptest::element("CCmdWait", "<TimeoutMs>500 </TimeoutMs>"));
    }
    // Waits until the console shows the run mode entered, and its mode change ended, after the
    // lines seen so far.
    bool entered(const char* runMode)
    {
        const std::size_t from = seen;
        const bool found =
            kvdtest::waitUntil([&] { return apptest::enteredRunMode(program->output(), runMode, from); }, 60s);
        seen = program->output().size();
        return found;
    }
    // Waits until the window shows a pixel that the test asks for at one of the points (the
    // page to touch has come: the welcome screen stands before the first start's pages for a
    // while that a loaded machine makes longer).
    bool shows(std::initializer_list<WindowPoint> points, const std::function<bool(std::uint32_t)>& wanted)
    {
        const std::string probe = (fs::path(root) / "work" / "probe.png").string();
        return kvdtest::waitUntil(
            [&] {
                gktest::Picture picture;
                if (!run(apptest::element("CCmdUUICopyScreen",
                                          "<FileName>\"probe.png\"</FileName><Window>1 </Window>")) ||
                    !gktest::readPng(probe, picture)) {
                    return false;
                }
                for (const WindowPoint point : points) {
                    if (point.x < picture.width && point.y < picture.height && wanted(picture.At(point.x, point.y))) {
                        return true;
                    }
                }
                return false;
            },
            60s);
    }
    // The whole window copied by the program and kept under the step's name.
    ::testing::AssertionResult keep(const std::string& step)
    {
        const std::string name = step + ".png";
        if (!run(apptest::element("CCmdWait", "<TimeoutMs>800 </TimeoutMs>") +
                 apptest::element("CCmdUUICopyScreen", "<FileName>\"" + name + "\"</FileName><Window>1 </Window>"))) {
            return ::testing::AssertionFailure() << "no copy of the window at " << step;
        }
        const fs::path kept = fs::path(kvdtest::programBuildDir()) / "user-walk";
        std::error_code error;
        fs::create_directories(kept, error);
        fs::copy_file(fs::path(root) / "work" / name, kept / name, fs::copy_options::overwrite_existing, error);
        if (error) {
            return ::testing::AssertionFailure() << "the copy " << name << " was not written";
        }
        return ::testing::AssertionSuccess();
    }

    apptest::TemporaryFolder folder{"kvd-walk"};
    std::string root = folder / "machine";
    std::unique_ptr<apptest::ProgramInThisProcess> program;
    pclink::PcLinkClient pc;
    std::size_t seen = 0;
    bool ended = false;
};

TEST_F(UserWalkEndToEnd, FromTheFirstStartThroughSetupAndEmbroideryToTheWindowsClose)
{
    ASSERT_TRUE(program->reachedSewing(false)) << program->output();
    seen = program->output().size();
    ASSERT_TRUE(connect()) << program->output();

    // The first start: the language page (its dark arrow), the skin page (its green OK at the same
    // place), then Sewing.
    ASSERT_TRUE(shows({{720, 281}, {720, 282}, {720, 283}},
                      [](std::uint32_t pixel) {
                          return (pixel >> 16 & 0xFF) < 90 && (pixel >> 8 & 0xFF) < 90 && (pixel & 0xFF) < 90;
                      }))
        << "the language page\n"
        << program->output();
    ASSERT_TRUE(keep("01-first-start-languages"));
    ASSERT_TRUE(click(kSetupPagesLeave));
    ASSERT_TRUE(shows({{713, 297}},
                      [](std::uint32_t pixel) {
                          const int red = pixel >> 16 & 0xFF;
                          const int green = pixel >> 8 & 0xFF;
                          const int blue = pixel & 0xFF;
                          return green > red + 40 && green > blue + 40;
                      }))
        << "the skin page\n"
        << program->output();
    ASSERT_TRUE(keep("02-first-start-skins"));
    ASSERT_TRUE(click(kSetupPagesLeave));
    ASSERT_TRUE(kvdtest::waitUntil([&] { return program->output().find("UICSew/Info") != std::string::npos; }, 60s))
        << "the sewing screen selects its first stitch once the setup has ended\n"
        << program->output();
    ASSERT_TRUE(keep("03-sewing"));

    // The setup key, two pages of the setup and back to its menu each time.
    ASSERT_TRUE(click(kSetupKey));
    ASSERT_TRUE(entered("Setup")) << program->output();
    ASSERT_TRUE(keep("04-setup"));
    ASSERT_TRUE(click(kSetupMenuDisplay));
    ASSERT_TRUE(keep("05-setup-display"));
    ASSERT_TRUE(click(kSetupPageBack));
    ASSERT_TRUE(click(kSetupMenuAudio));
    ASSERT_TRUE(keep("06-setup-audio"));
    ASSERT_TRUE(click(kSetupPageBack));

    // The sewing key, the embroidery key and the sewing key again.
    ASSERT_TRUE(click(kSewingKey));
    ASSERT_TRUE(entered("Sewing")) << program->output();
    ASSERT_TRUE(click(kEmbroideryKey));
    ASSERT_TRUE(entered("Embroidery")) << program->output();
    ASSERT_TRUE(keep("07-embroidery"));
    ASSERT_TRUE(click(kSewingKey));
    ASSERT_TRUE(entered("Sewing")) << program->output();
    ASSERT_TRUE(keep("08-back-in-sewing"));

    // The window's close: the desktop's quit ends the program in order.
    pc.disconnect();
    ASSERT_TRUE(kvdtest::pushDesktopQuit());
    ASSERT_TRUE(program->endsWithin(60s)) << program->output();
    ended = true;
    EXPECT_EQ(program->join(), 0);
    for (const char* refused : {"FatalError", "Assertion failed", "MemoryPoolLow", "MemoryPoolEmpty"}) {
        EXPECT_EQ(program->output().find(refused), std::string::npos) << refused << "\n" << program->output();
    }
}

} // namespace userwalke2e
