// The service window's signal chapter on the real program, offscreen: touches open "4 Signals" and
// page 4d, whose show starts "SensorFootControl.xml" (the PC sees its output line through the
// gateway's forwarding); the emulated pedal, moved through its operating item as the control window
// moves it, is published by the foot-control observer as SRC_FOOT_CONTROL_POSITION, and the bar
// follows it: pressed forward, the bar stands at its percentage; kicked back, the kick-back read-out turns cyan
// and the bar stands at 0: the position model gives no value text below zero, so the bar draws its own
// number, 0, and not the pedal's -1. OK confirms and the signal menu returns. Then page 4i: "Start
// Speaker Test" makes the audio service ask for sound 1 over and over, never faster than every
// 200 ms (the player's requests reach the PC through the forwarding, as there is no host audio);
// OK leaves the page while the sound plays, which stops it. Each step's screen equals its
// reference picture beside the test.
#include "app/tests/AppTestSupport.h"
#include "app/tests/ForwardedMessages.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using apptest::RunningProgram;
using namespace std::chrono_literals;

// The centres of the controls touched, in screen points: the main menu's tile "4", the signal
// menu's tiles "d" and "i" (its tile card lies 35 points down), the OK of the pages and the
// speaker deck's button.
using Point = apptest::ScreenPoint;
using apptest::touch;
constexpr Point kSignalsTile{18 + 72, 97 + 26};
constexpr Point kFootControlTile{287 + 41, 35 + 2 + 29};
constexpr Point kSpeakerTile{287 + 41, 35 + 64 + 29};
constexpr Point kOk{410 + 30, 228 + 20};
constexpr Point kSpeakerButton{86 + 150, 128 + 23};

// The pedal's raw readings as the foot-control observer classes them: at rest, forward
// (published as 60 %) and in the kick-back band (published as -1).
constexpr int kPedalAtRest = 0;
constexpr int kPedalForward = 147;
constexpr int kPedalKickedBack = 45;
constexpr std::int32_t kFootControlPositionId = 141; // SRC_FOOT_CONTROL_POSITION

constexpr const char* kSoundOne = "<SoundEnum>1 </SoundEnum>";

class ServiceSignalsEndToEnd : public ::testing::Test {
protected:
    ::testing::AssertionResult shows(const char* fileName, const char* referencePath)
    {
        return apptest::screenShows(program, root, fileName, referencePath);
    }
    ::testing::AssertionResult touch(Point point)
    {
        if (!program.scriptSucceeds(apptest::click(point.x, point.y))) {
            return ::testing::AssertionFailure() << "the touch at " << point.x << "," << point.y << " failed\n"
                                                 << program.output();
        }
        return ::testing::AssertionSuccess();
    }
    // The operator moves an item of the control window.
    ::testing::AssertionResult setItem(const char* item, int value)
    {
        return program.sendByGateway(apptest::controlWindowChange(item, value));
    }
    ::testing::AssertionResult published(std::int32_t percent)
    {
        std::optional<double> last;
        if (apptest::waitForPublishedValue(program.pc, kFootControlPositionId, percent, percent, 30s, &last)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "SRC_FOOT_CONTROL_POSITION was not published as " << percent
                                             << "; last: " << (last ? std::to_string(*last) : "none") << "\n"
                                             << program.output();
    }
    apptest::TemporaryFolder folder;
    std::string root = folder / "machine";
    RunningProgram program{root, {"--trace", "UICSrc=Info"}, {"SDL_VIDEODRIVER=offscreen"}};
    apptest::ForwardedMessages forwarded{program.pc};
};

TEST_F(ServiceSignalsEndToEnd, TheFootControlPageFollowsThePedalAndTheSpeakerPageRepeatsItsSoundUntilLeft)
{
    ASSERT_TRUE(program.start());
    for (const char* name : {"CMsgCMDOutput", "CMsgAODStartPlayingWaveFile"}) {
        ASSERT_TRUE(forwarded.forward(name));
    }
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kFootControlPositionId));
    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Service", "Idle"))) << program.output();
    // The window takes touches once it is built and shows its main menu.
    ASSERT_TRUE(shows("service-main-menu.png", "app/tests/reference/service-main-menu.png")) << program.output();
    ASSERT_TRUE(touch(kSignalsTile));
    ASSERT_TRUE(shows("service-4.png", "app/tests/reference/service-4.png")) << program.output();

    // Page 4d starts the sub-mode's script at its show; the script says what to do.
    ASSERT_TRUE(touch(kFootControlTile));
    ASSERT_TRUE(program.waitForOutput("******** Entering Service::SensorFootControl")) << program.output();
    ASSERT_TRUE(program.waitForOutput("SensorFootControl.xml runs in session")) << program.output();
    ASSERT_TRUE(forwarded.until("Foot control: press the pedal and kick it back")) << forwarded.all();
    ASSERT_TRUE(shows("service-4d.png", "app/tests/reference/service-4d.png")) << program.output();

    ASSERT_TRUE(setItem("FootControl", kPedalForward));
    ASSERT_TRUE(published(60));
    ASSERT_TRUE(shows("service-4d-forward.png", "app/tests/reference/service-4d-forward.png")) << program.output();
    ASSERT_TRUE(setItem("FootControl", kPedalKickedBack));
    ASSERT_TRUE(published(-1));
    ASSERT_TRUE(shows("service-4d-kickback.png", "app/tests/reference/service-4d-kickback.png")) << program.output();
    ASSERT_TRUE(setItem("FootControl", kPedalAtRest));
    ASSERT_TRUE(published(0));

    // OK confirms: the machine returns to Idle and the signal menu shows again.
    ASSERT_TRUE(touch(kOk));
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        return apptest::occurrences(program.output(), "******** Entering Service::Idle") == 2;
    })) << program.output();
    ASSERT_TRUE(shows("service-4-again.png", "app/tests/reference/service-4.png")) << program.output();

    // Page 4i: the start button gives way to the stop button and sound 1 repeats.
    ASSERT_TRUE(touch(kSpeakerTile));
    ASSERT_TRUE(program.waitForOutput("******** Entering Service::AVSpeaker")) << program.output();
    ASSERT_TRUE(shows("service-4i.png", "app/tests/reference/service-4i.png")) << program.output();
    forwarded.receiveFor(200ms);
    const std::size_t before = forwarded.seen().size();
    const auto pressed = std::chrono::steady_clock::now();
    ASSERT_TRUE(touch(kSpeakerButton));
    ASSERT_TRUE(forwarded.untilCount(kSoundOne, forwarded.holding(kSoundOne) + 5)) << forwarded.all();
    // The sounds come no faster than the 200 ms timeout that repeats them (a loaded machine may make
    // them slower): n of them since the touch took nearly n x 200 ms at least; the bound leaves one
    // out for the touch's own key sound and 20 ms each for the tick on which a timeout expires.
    const std::size_t sounds = forwarded.holding(kSoundOne, before);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(forwarded.seen().back().arrival - pressed);
    EXPECT_GE(took.count(), static_cast<long long>(sounds - 1) * 180) << sounds << " sounds\n" << forwarded.all();
    ASSERT_TRUE(shows("service-4i-playing.png", "app/tests/reference/service-4i-playing.png")) << program.output();

    // OK leaves the page with the stop button shown, which stops the sound: once the machine is back
    // in Idle, a whole second passes without a sound.
    ASSERT_TRUE(touch(kOk));
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        return apptest::occurrences(program.output(), "******** Entering Service::Idle") == 3;
    })) << program.output();
    bool quiet = false;
    for (int second = 0; second < 30 && !quiet; ++second) {
        const std::size_t from = forwarded.seen().size();
        forwarded.receiveFor(1000ms);
        quiet = forwarded.holding(kSoundOne, from) == 0;
    }
    EXPECT_TRUE(quiet) << forwarded.all();
    program.expectOrderlyEnd();
}

} // namespace
