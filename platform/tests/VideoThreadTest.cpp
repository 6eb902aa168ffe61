// The video thread and its machine windows on SDL's offscreen driver: a presented area lands
// exactly where it belongs and nowhere else, the contrast changes what is shown but not what was
// presented, events reach the window's sink as plain records,
// a frame's hand-off takes no heap block, keys and modifiers come with the host's numbers, fingers become gesture records, a host
// without a display opens nothing and says why, and several threads open, present and close
// windows side by side.
#include "framework/OSSI/CountingAllocator.h"
#include "platform/GestureTracker.h"
#include "platform/MachineWindow.h"
#include "platform/SdlEventTranslator.h"
#include "platform/VideoThread.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

namespace {

using platform::GestureRecord;
using platform::MachineWindow;
using platform::MachineWindowOptions;
using platform::WindowEvent;

// Keeps every event it is handed, from whichever thread.
class EventLog : public platform::WindowEventSink {
public:
    // The video thread calls this while the test thread reads the log, hence the lock around each
    // access to the vector.
    void onWindowEvent(const WindowEvent& event) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }
    // Hands out a copy, so callers walk the events without holding up the video thread. A later
    // call may return more.
    std::vector<WindowEvent> events() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    // Goes through events() and takes no lock itself: the mutex is not recursive, and locking it
    // here as well would hang.
    std::vector<WindowEvent> of(WindowEvent::Kind kind) const
    {
        std::vector<WindowEvent> found;
        for (const WindowEvent& event : events()) {
            if (event.kind == kind) {
                found.push_back(event);
            }
        }
        return found;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<WindowEvent> m_events;
};

class VideoWindow : public ::testing::Test {
protected:
    // SDL reads the variable when its video part starts, which happens with the first window. It
    // must therefore be set before any open, and a test has to let go of all its windows so that
    // the next one starts SDL afresh.
    void SetUp() override { ::setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void TearDown() override { ::unsetenv("SDL_VIDEODRIVER"); }

    // The default corner (30, 40) is what the first test expects back from outerPosition.
    static MachineWindowOptions options(std::int32_t width, std::int32_t height, std::int32_t x = 30,
                                        std::int32_t y = 40)
    {
        MachineWindowOptions made;
        made.width = width;
        made.height = height;
        made.title = "machine";
        made.x = x;
        made.y = y;
        return made;
    }
};

TEST_F(VideoWindow, AnAreaPresentedAtItsPlaceLandsExactlyThereAndTheRestStaysAsItWas)
{
    EventLog log;
    std::string failure;
    std::unique_ptr<MachineWindow> window = MachineWindow::open(options(480, 272), log, failure);
    ASSERT_NE(window, nullptr) << failure;
    EXPECT_NE(platform::VideoThread::threadId(), 0u);
    std::int32_t x = -1;
    std::int32_t y = -1;
    ASSERT_TRUE(window->outerPosition(x, y));
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);

    // A whole screen of one colour in the frame buffer; only the 10 x 10 area at (100, 50) is handed over.
    std::vector<std::uint32_t> frame(480 * 272, 0x00336699u);
    // The pointer is to the start of the whole picture, not of the area, and 480 is the pixels per
    // row: the area's first pixel is frame[50 * 480 + 100], index 24100. The buffer is overwritten
    // right after the call, so present must have taken its copy before returning; otherwise the
    // second colour would show up in the first area.
    window->present(frame.data(), 480, 100, 50, 10, 10);
    // An area reaching past the right and bottom edges of the window: only its inside is shown.
    for (std::uint32_t& pixel : frame) {
        pixel = 0x00FF8000u;
    }
    // 475 + 20 and 268 + 20 go beyond 480 and 272, which leaves columns 475 to 479 and rows 268 to
    // 271, 20 pixels in all. Without the cut, rows from 272 on would be read behind the end of the
    // buffer.
    window->present(frame.data(), 480, 475, 268, 20, 20);
    // An empty area, and one wholly outside, do nothing.
    window->present(frame.data(), 480, 0, 0, 0, 10);
    // The area ends at column -10, so nothing of it is left after the cut.
    window->present(frame.data(), 480, -30, 0, 20, 20);

    std::vector<std::uint32_t> shown;
    // No wait comes before this: readBack has to reflect each present made ahead of it, even one
    // the video thread has not uploaded yet.
    ASSERT_TRUE(window->readBack(shown));
    ASSERT_EQ(shown.size(), frame.size());
    int wrong = 0;
    for (int row = 0; row < 272; ++row) {
        for (int column = 0; column < 480; ++column) {
            // Pixels never handed over read back as 0, so a new window starts black.
            std::uint32_t expected = 0;
            if (column >= 100 && column < 110 && row >= 50 && row < 60) {
                expected = 0x00336699u;
            } else if (column >= 475 && row >= 268) {
                expected = 0x00FF8000u;
            }
            // Mismatches are counted to the end, but only the first five are reported, which keeps
            // a wholly wrong picture from printing 130560 messages.
            if (shown[static_cast<std::size_t>(row * 480 + column)] != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << column << ", " << row << ") is " << std::hex
                              << shown[static_cast<std::size_t>(row * 480 + column)] << ", not " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);

    // The window object lives on after close, and its calls must still be harmless: the queries
    // answer false and present does nothing. The video thread already ends here, not first when
    // the object is destroyed.
    window->close();
    EXPECT_FALSE(window->outerPosition(x, y));
    EXPECT_FALSE(window->readBack(shown));
    window->present(frame.data(), 480, 0, 0, 10, 10);
    EXPECT_EQ(platform::VideoThread::threadId(), 0u) << "the last window ends the video thread";
    EXPECT_EQ(SDL_WasInit(0), 0u) << "and SDL";
}

// The owner writes one display copy while the video thread uploads the other: after many small
// hand-offs, however they met the uploads, the window shows exactly the areas handed over, and
// nothing of what the owner's picture holds elsewhere.
TEST_F(VideoWindow, ManySmallHandOffsShowExactlyWhatWasHandedOver)
{
    EventLog log;
    std::string failure;
    std::unique_ptr<MachineWindow> window = MachineWindow::open(options(120, 90), log, failure);
    ASSERT_NE(window, nullptr) << failure;
    std::vector<std::uint32_t> picture(120 * 90, 0u);
    std::vector<std::uint32_t> expected(120 * 90, 0u);
    std::vector<std::uint32_t> shown;
    std::uint32_t seed = 12345;
    // A fixed seed gives the same rectangles on every run, so a failing round can be repeated. The
    // multiplication wraps, which is defined for unsigned numbers, and the upper half is used
    // because the low bits of such a generator repeat quickly. From 12345 the first step leaves
    // 54236 in the upper half, so next(120) returns 116.
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::int32_t>((seed >> 16) % range);
    };
    struct Rect {
        std::int32_t x;
        std::int32_t y;
        std::int32_t width;
        std::int32_t height;
    };
    // Braces fix the order of the four calls from left to right, which keeps the sequence the same
    // with every compiler. Sizes run from 1 to 40, so no rectangle is empty, but many reach past
    // the right or bottom edge.
    const auto anyRect = [&next] { return Rect{next(120), next(90), 1 + next(40), 1 + next(40)}; };
    // Visits the part of a rectangle inside the 120 x 90 window. The corner is never negative, so
    // only the far edges need cutting; present gets the uncut rectangle and must arrive at the
    // same pixels.
    const auto each = [](const Rect& rect, const std::function<void(std::size_t)>& visit) {
        for (std::int32_t row = rect.y; row < std::min(rect.y + rect.height, 90); ++row) {
            for (std::int32_t column = rect.x; column < std::min(rect.x + rect.width, 120); ++column) {
                visit(static_cast<std::size_t>(row * 120 + column));
            }
        }
    };
    for (int round = 0; round < 20; ++round) {
        for (int handOff = 0; handOff < 50; ++handOff) {
            // Each hand-off has a value of its own, from 0 up to 19049, so a stale pixel can be
            // told from a fresh one.
            const auto value = static_cast<std::uint32_t>(round * 1000 + handOff);
            const Rect drawn = anyRect();
            const Rect handed = anyRect();
            // Drawn into the picture, only partly handed over.
            each(drawn, [&picture, value](std::size_t at) { picture[at] = value; });
            // Copies from the picture rather than writing the value: a handed area also brings
            // along what earlier rounds drew there without handing it over. It has to come after
            // the drawing and use the same rectangle as present.
            each(handed, [&picture, &expected](std::size_t at) { expected[at] = picture[at]; });
            window->present(picture.data(), 120, handed.x, handed.y, handed.width, handed.height);
        }
        // Reading only after 50 hand-offs leaves the video thread free to meet them at varying
        // moments. The expected picture is carried on from round to round, so an area lost early
        // still shows up later unless it is covered again.
        ASSERT_TRUE(window->readBack(shown));
        ASSERT_EQ(shown, expected) << "round " << round;
    }
}

TEST_F(VideoWindow, AFrameHandedOverTakesNoHeapBlockOnEitherThread)
{
    EventLog log;
    std::string failure;
    std::unique_ptr<MachineWindow> window = MachineWindow::open(options(480, 272), log, failure);
    ASSERT_NE(window, nullptr) << failure;
    std::vector<std::uint32_t> frame(480 * 272, 0x00010203u);
    std::vector<std::uint32_t> shown;
    // One full hand-off and one read come before the count starts, so that storage set up on first
    // use, including that of the shown vector, is not counted.
    window->present(frame.data(), 480, 0, 0, 480, 272);
    ASSERT_TRUE(window->readBack(shown));

    const std::uint64_t before = OSSI::getAllocationCount();
    // The loop holds no test macros and nothing else that allocates on this side, so a changed
    // count can be laid to the hand-off. One more pixel changes with each frame, which makes the
    // last picture differ from all before it: the final comparison fails if an older one is still
    // shown.
    for (std::uint32_t f = 0; f < 200; ++f) {
        frame[f] = f;
        window->present(frame.data(), 480, 0, 0, 480, 272);
        // Time for the video thread to take some of them: the hand-offs meet its uploads.
        if (f % 50 == 0) {
            std::this_thread::yield();
        }
    }
    EXPECT_EQ(OSSI::getAllocationCount(), before);
    ASSERT_TRUE(window->readBack(shown));
    EXPECT_EQ(shown, frame);
}

TEST_F(VideoWindow, EventsOfSdlReachTheSinkAsRecordsOnTheVideoThread)
{
    EventLog log;
    std::string failure;
    std::unique_ptr<MachineWindow> window = MachineWindow::open(options(100, 80), log, failure);
    ASSERT_NE(window, nullptr) << failure;
    // Events that name no window go to every window; SDL's queue takes them from any thread.
    SDL_Event key{};
    // The window id stays 0, which names no window. F3 is the third key from 112 on, hence 114
    // below; the left Shift alone must give kModShift.
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F3;
    key.key.keysym.mod = KMOD_LSHIFT;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    key.key.repeat = 1;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    // On the offscreen driver the video thread sleeps until it is woken (see eventWaitFor below),
    // so pushed events need this call to be looked at without delay.
    platform::VideoThread::wake();
    ASSERT_TRUE(kvdtest::waitUntil([&log] { return log.of(WindowEvent::Kind::keyDown).size() == 2; }));
    for (const WindowEvent& event : log.of(WindowEvent::Kind::keyDown)) {
        EXPECT_EQ(event.virtualKey, 114u);
        EXPECT_EQ(event.modifiers, platform::kModShift);
    }
    // The count is taken after the window has gone, when its sink can no longer be called.
    // SDL_PushEvent returns 1 only for an event it has queued, so anything less shows that this
    // one was not taken.
    window.reset();
    const std::size_t seen = log.events().size();
    SDL_Event late{};
    late.type = SDL_KEYUP;
    EXPECT_LT(SDL_PushEvent(&late), 1) << "SDL has ended with the window";
    EXPECT_EQ(log.events().size(), seen);
}

// SetUp has already asked for the offscreen driver, and a driver asked for by name may open
// windows, so the request must be withdrawn first. The two display variables stay unset for the
// rest of the process; later tests do without them because SetUp names the driver again.
TEST_F(VideoWindow, WithoutADisplayNoWindowOpensAndTheFailureSaysWhy)
{
    // As on a host without a desktop: SDL falls back to a driver that shows nothing.
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    EventLog log;
    std::string failure;
    EXPECT_EQ(MachineWindow::open(options(480, 272), log, failure), nullptr);
    EXPECT_NE(failure.find("no display (SDL fell back to its video driver \""), std::string::npos) << failure;
    // A refused open has to take back its own start of SDL and of the video thread, so that a
    // later open begins from nothing.
    EXPECT_EQ(SDL_WasInit(0), 0u);
    EXPECT_EQ(platform::VideoThread::threadId(), 0u);
}

TEST_F(VideoWindow, ASizeOutOfRangeIsRefusedBeforeSdlStarts)
{
    struct Case {
        std::int32_t width;
        std::int32_t height;
    };
    // In each case one side alone is out of range, so width and height are both checked, at the
    // low and the high end. The message must hold the refused size, such as "4097 x 10". Log and
    // text are new for each case, so no message is left over from the one before.
    for (const Case& c : {Case{0, 272}, Case{480, -1}, Case{4097, 10}, Case{10, 5000}}) {
        EventLog log;
        std::string failure;
        EXPECT_EQ(MachineWindow::open(options(c.width, c.height), log, failure), nullptr);
        EXPECT_NE(failure.find(std::to_string(c.width) + " x " + std::to_string(c.height)), std::string::npos)
            << failure;
    }
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

// The contrast changes what the window shows, each channel moved toward mid-grey, never the display
// copy that holds what was presented (the source of the screen's PNG copies).
TEST_F(VideoWindow, TheContrastMovesTheShownChannelsTowardMidGreyAndLeavesThePresentedCopyAlone)
{
    EventLog log;
    std::string failure;
    std::unique_ptr<MachineWindow> window = MachineWindow::open(options(4, 2), log, failure);
    ASSERT_NE(window, nullptr) << failure;
    // The picture mixes ordinary colours with the edges of the arithmetic: 0x80 is the fixed point
    // that no contrast moves, 0x7F lies one below it, and the last two pixels sit just inside
    // black and white, where rounding and clamping show.
    const std::vector<std::uint32_t> frame = {0x00FF8000u, 0x00204060u, 0x00A0907Fu, 0x00808080u,
                                              0x00000000u, 0x00FFFFFFu, 0x00010203u, 0x00FEFDFCu};
    window->present(frame.data(), 4, 0, 0, 4, 2);
    struct Case {
        std::int32_t percent;
        std::vector<std::uint32_t> shown;
    };
    // Each channel becomes 128 + (channel - 128) * percent / 100, cut toward zero and held within
    // 0 to 255. At 50, 0xFF gives 128 + 63 = 191 (0xBF) and 0x03 gives 128 - 62 = 66 (0x42). At
    // 150, 0x20 gives -16 and is held at 0. INT32_MAX must still push 0x90 up to 255, although 16
    // times that number does not fit 32 bits.
    const Case cases[] = {
        {100, frame},
        {50, {0x00BF8040u, 0x00506070u, 0x00908880u, 0x00808080u, 0x00404040u, 0x00BFBFBFu, 0x00414142u, 0x00BFBEBEu}},
        {0, std::vector<std::uint32_t>(8, 0x00808080u)},
        {150, {0x00FF8000u, 0x00002050u, 0x00B0987Fu, 0x00808080u, 0x00000000u, 0x00FFFFFFu, 0x00000000u, 0x00FFFFFFu}},
        {200, {0x00FF8000u, 0x00000040u, 0x00C0A07Eu, 0x00808080u, 0x00000000u, 0x00FFFFFFu, 0x00000000u, 0x00FFFFFFu}},
        {101, {0x00FF8000u, 0x00204060u, 0x00A0907Fu, 0x00808080u, 0x00000000u, 0x00FFFFFFu, 0x00000102u, 0x00FFFEFDu}},
        {-20, std::vector<std::uint32_t>(8, 0x00808080u)}, // as 0
        {INT32_MAX,
         {0x00FF8000u, 0x00000000u, 0x00FFFF00u, 0x00808080u, 0x00000000u, 0x00FFFFFFu, 0x00000000u, 0x00FFFFFFu}},
        {100, frame},
    };
    std::vector<std::uint32_t> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Nothing is presented between the cases, so the change alone must redraw the window. Each
        // result has to come from the kept copy and not from what is shown: after 0 has made
        // everything grey, 150 still yields its full colours, and 100 at the end brings back the
        // frame.
        window->setContrast(c.percent);
        ASSERT_TRUE(window->readBack(shown));
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(std::equal(frame.begin(), frame.end(), window->presented()));
    }

    // Areas presented later are shown at the contrast in force, beside the rest of the picture.
    window->setContrast(50);
    const std::vector<std::uint32_t> later(8, 0x00FF0000u);
    // The 2 x 1 area at (1, 1) in rows of 4 pixels covers indices 5 and 6. At 50 the red 0xFF
    // becomes 0xBF and the two zero channels 0x40; the six pixels around it must keep the values
    // they had.
    window->present(later.data(), 4, 1, 1, 2, 1);
    ASSERT_TRUE(window->readBack(shown));
    std::vector<std::uint32_t> expected = cases[1].shown;
    expected[5] = expected[6] = 0x00BF4040u;
    EXPECT_EQ(shown, expected);
    window->close();
    window->setContrast(0); // closed: nothing
}

// The owner changes the contrast between hand-offs while the video thread uploads: the window
// always ends showing the whole picture handed over, at the contrast asked for last.
TEST_F(VideoWindow, ContrastChangesMeetingHandOffsShowTheWholePictureAtTheLastContrast)
{
    EventLog log;
    std::string failure;
    std::unique_ptr<MachineWindow> window = MachineWindow::open(options(64, 48), log, failure);
    ASSERT_NE(window, nullptr) << failure;
    // The test's own model of the contrast, with the same cut toward zero and the same limits as
    // the table in the previous test. Shifts 0, 8 and 16 cover the three colour channels, and the
    // top byte stays 0. With percentages up to 170 the product is at most 128 * 170 in size, far
    // from overflowing.
    const auto atContrast = [](std::uint32_t pixel, std::int32_t percent) {
        std::uint32_t result = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const auto channel = static_cast<std::int32_t>((pixel >> shift) & 0xFFu);
            const std::int32_t moved = std::clamp(128 + (channel - 128) * percent / 100, 0, 255);
            result |= static_cast<std::uint32_t>(moved) << shift;
        }
        return result;
    };
    // The list goes above and below 100, down to 0 and back, so that a change lost or applied
    // twice leaves a visible difference.
    const std::int32_t contrasts[] = {100, 40, 170, 0, 100, 65};
    std::vector<std::uint32_t> picture(64 * 48, 0u);
    std::vector<std::uint32_t> shown;
    std::int32_t contrast = 100;
    for (int round = 0; round < 12; ++round) {
        for (int handOff = 0; handOff < 40; ++handOff) {
            // The factors are small enough that no channel carries into the next: in the last pass
            // of the last round red is 16 + 77 + 117 = 210, green 181 and blue 152.
            const auto value = static_cast<std::uint32_t>(0x00103050u + round * 0x00070503u + handOff * 0x00030201u);
            // 13 has no common factor with 64, nor 11 with 48, so the corner does not come back to
            // the same place within the 40 hand-offs of a round. Areas near the right and bottom
            // edges are cut in the picture, while present gets the full 17 x 9.
            const std::int32_t x = (round * 7 + handOff * 13) % 64;
            const std::int32_t y = (round * 5 + handOff * 11) % 48;
            for (std::int32_t row = y; row < std::min(y + 9, 48); ++row) {
                for (std::int32_t column = x; column < std::min(x + 17, 64); ++column) {
                    picture[static_cast<std::size_t>(row * 64 + column)] = value;
                }
            }
            window->present(picture.data(), 64, x, y, 17, 9);
            // Changes follow hand-offs 4, 13, 22 and 31, right behind a present whose upload may
            // still be running. Eight more areas come after the last change and must appear at the
            // new contrast. In round 0 the four picks are 100, 40, 100 and 40, so the round is
            // compared at 40.
            if (handOff % 9 == 4) {
                contrast = contrasts[(round + handOff) % 6];
                window->setContrast(contrast);
            }
            if (handOff % 10 == 0) {
                std::this_thread::yield();
            }
        }
        ASSERT_TRUE(window->readBack(shown));
        // All that was drawn was also handed over, so the whole picture is compared, pixels never
        // drawn included: they are black in the copy but at 40 must show as 0x4D in each channel
        // (128 - 51 = 77).
        std::vector<std::uint32_t> expected(picture.size());
        std::transform(picture.begin(), picture.end(), expected.begin(),
                       [&](std::uint32_t pixel) { return atContrast(pixel, contrast); });
        ASSERT_EQ(shown, expected) << "round " << round << ", contrast " << contrast;
    }
}

// Several owners on threads of their own open windows, present frames into them, read them back
// and close them, side by side, under one video thread.
TEST_F(VideoWindow, ThreadsOpenPresentAndCloseWindowsSideBySide)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 3;
    constexpr int kFrames = 20;
    // The owners count their failures instead of using ASSERT, which would only leave the thread's
    // own function and let the test go on.
    std::atomic<int> failures{0};
    std::vector<std::thread> owners;
    for (int t = 0; t < kThreads; ++t) {
        owners.emplace_back([t, &failures] {
            // The four windows have different sizes, from 40 x 30 to 64 x 42, so a picture that
            // ended up in another owner's window cannot compare equal.
            const std::int32_t width = 40 + 8 * t;
            const std::int32_t height = 30 + 4 * t;
            for (int round = 0; round < kRounds; ++round) {
                // The log is declared before the window and so destroyed after it: the window may
                // call its sink until it has closed.
                EventLog log;
                std::string failure;
                std::unique_ptr<MachineWindow> window =
                    MachineWindow::open(options(width, height, 10 * t, 5), log, failure);
                if (window == nullptr) {
                    ++failures;
                    continue;
                }
                std::vector<std::uint32_t> frame(static_cast<std::size_t>(width * height));
                for (int f = 0; f < kFrames; ++f) {
                    for (std::uint32_t& pixel : frame) {
                        // Thread, round and frame each have a byte of the pixel: thread 2 in round
                        // 1 at frame 19 paints 0x00020113. A pixel from a wrong window, an earlier
                        // round or an older frame thus differs from the expected one.
                        pixel = static_cast<std::uint32_t>((t << 16) | (round << 8) | f);
                    }
                    // Offsets of up to 2 columns and 4 rows push the area over the far edges. The
                    // plain full hand-off after the loop then covers the window, so the read has a
                    // single right answer.
                    window->present(frame.data(), width, f % 3, f % 5, width, height);
                }
                window->present(frame.data(), width, 0, 0, width, height);
                std::vector<std::uint32_t> shown;
                if (!window->readBack(shown) || shown != frame) {
                    ++failures;
                }
                // Rounds 0 and 2 close by hand before the destructor runs, round 1 leaves the
                // closing to the destructor; both ways must work while other owners are busy.
                if (round % 2 == 0) {
                    window->close();
                }
            }
        });
    }
    for (std::thread& owner : owners) {
        owner.join();
    }
    EXPECT_EQ(failures.load(), 0);
    // The number of open windows may drop to none and rise again while the owners run, so the
    // video thread may end and start more than once. After the joins none is left.
    EXPECT_EQ(platform::VideoThread::threadId(), 0u);
}

// Events keep coming while owners open and close windows: a sink hears nothing once its window's
// close has returned (one window stays open throughout, so that SDL runs for the event source).
TEST_F(VideoWindow, ASinkHearsNothingAfterItsWindowClosedWhileEventsKeepComing)
{
    EventLog anchorLog;
    std::string failure;
    std::unique_ptr<MachineWindow> anchor = MachineWindow::open(options(20, 20), anchorLog, failure);
    ASSERT_NE(anchor, nullptr) << failure;
    std::atomic<bool> pushing{true};
    // Pushes as fast as it can and ignores the result, since a full queue is no failure here: the
    // test needs a steady stream, not each single event.
    std::thread source([&pushing] {
        while (pushing) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_a;
            SDL_PushEvent(&key);
            platform::VideoThread::wake();
            std::this_thread::yield();
        }
        // A push into a full queue leaves an error text in SDL's storage for this thread, which
        // SDL frees by itself only for threads it started.
        SDL_TLSCleanup();
    });
    // The owner raises the closed flag while the video thread may be calling the sink, so all
    // three members are atomic. An event counts as late only if it finds the flag raised, which is
    // why the flag is read inside the call.
    struct Watch : platform::WindowEventSink {
        void onWindowEvent(const WindowEvent&) override
        {
            ++heard;
            if (closed) {
                ++afterClose;
            }
        }
        std::atomic<int> heard{0};
        std::atomic<bool> closed{false};
        std::atomic<int> afterClose{0};
    };
    std::atomic<int> late{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> owners;
    for (int t = 0; t < 3; ++t) {
        owners.emplace_back([t, &late, &failures] {
            for (int round = 0; round < 10; ++round) {
                Watch watch;
                std::string why;
                std::unique_ptr<MachineWindow> window = MachineWindow::open(options(30 + t, 30), watch, why);
                // Waiting for a first event makes sure that the stream really reaches this window;
                // a window closed before it heard anything would prove nothing.
                if (window == nullptr || !kvdtest::waitUntil([&watch] { return watch.heard > 0; })) {
                    ++failures;
                    continue;
                }
                window->close();
                // The flag may go up only now: events delivered while close is still running are
                // allowed, those after its return are not. The late count is read after the window
                // is destroyed, and the watch ends with the round, so no call may come later than
                // that.
                watch.closed = true;
                window.reset();
                late += watch.afterClose.load();
            }
        });
    }
    for (std::thread& owner : owners) {
        owner.join();
    }
    // The source is stopped and joined while the anchor still keeps SDL running. In the other
    // order it would push into an SDL that is shutting down.
    pushing = false;
    source.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(late.load(), 0);
    // Shows that events did flow to the end of the chain, so that the zero above cannot come from
    // silence.
    EXPECT_GT(anchorLog.of(WindowEvent::Kind::keyDown).size(), 0u);
    anchor.reset();
    EXPECT_EQ(platform::VideoThread::threadId(), 0u);
}

// A sink that keeps the events the translator makes, on the test's own thread.
class Translated : public ::testing::Test, public platform::WindowEventSink {
protected:
    // The fixture is itself the sink, and translate calls it directly on this thread, so no lock
    // is needed. The vector is declared before the translator and thus exists before anything
    // could call the sink.
    void onWindowEvent(const WindowEvent& event) override { events.push_back(event); }
    std::vector<WindowEvent> events;
    platform::SdlEventTranslator translator{*this};
};

TEST(VideoKeys, SdlKeysTurnIntoTheHostsVirtualKeyNumbers)
{
    struct Case {
        SDL_Keycode sdl;
        std::uint32_t virtualKey;
    };
    // SDL numbers letters by their small form, the host by the capital: SDLK_a is 97 and must come
    // out as 65. The left and right keys of a pair share a number, as do both Enter keys. 0 stands
    // for a key without a number here, such as F13, the keypad's 1 or a key SDL does not know.
    const Case cases[] = {
        {SDLK_DELETE, 46},      {SDLK_INSERT, 45},   {SDLK_HOME, 36},
        {SDLK_END, 35},         {SDLK_PAGEUP, 33},   {SDLK_PAGEDOWN, 34},
        {SDLK_UP, 38},          {SDLK_DOWN, 40},     {SDLK_LEFT, 37},
        {SDLK_RIGHT, 39},       {SDLK_LALT, 18},     {SDLK_RALT, 18},
        {SDLK_LCTRL, 17},       {SDLK_RCTRL, 17},    {SDLK_LSHIFT, 16},
        {SDLK_RSHIFT, 16},      {SDLK_CAPSLOCK, 20}, {SDLK_NUMLOCKCLEAR, 144},
        {SDLK_SCROLLLOCK, 145}, {SDLK_F1, 112},      {SDLK_F12, 123},
        {SDLK_a, 'A'},          {SDLK_c, 'C'},       {SDLK_z, 'Z'},
        {SDLK_0, '0'},          {SDLK_9, '9'},       {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13},    {SDLK_ESCAPE, 27},   {SDLK_TAB, 9},
        {SDLK_BACKSPACE, 8},    {SDLK_SPACE, 32},    {SDLK_F13, 0},
        {SDLK_KP_1, 0},         {SDLK_MENU, 0},      {SDLK_UNKNOWN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::virtualKeyOf(c.sdl), c.virtualKey) << c.sdl;
    }
}

TEST(VideoKeys, SdlModifiersTurnIntoTheModifierWord)
{
    struct Case {
        std::uint16_t sdl;
        std::uint16_t word;
    };
    // Left and right keys set the same bit, and the desktop key sets none. The last case checks
    // that the bits add up without disturbing each other: 0x10 + 0x08 + 0x02 + 0x80 + 0x20 + 0x40
    // is 0xFA.
    const Case cases[] = {
        {KMOD_NONE, 0},
        {KMOD_LSHIFT, 0x10},
        {KMOD_RSHIFT, 0x10},
        {KMOD_LCTRL, 0x08},
        {KMOD_RCTRL, 0x08},
        {KMOD_LALT, 0x02},
        {KMOD_RALT, 0x02},
        {KMOD_CAPS, 0x80},
        {KMOD_NUM, 0x20},
        {KMOD_SCROLL, 0x40},
        {KMOD_GUI, 0},
        {static_cast<std::uint16_t>(KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT | KMOD_CAPS | KMOD_NUM | KMOD_SCROLL), 0xFA},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::modifierWordOf(c.sdl), c.word) << std::hex << c.sdl;
    }
}

TEST_F(Translated, KeysComeWithTheCharactersTheHostsKeyboardTypes)
{
    const auto key = [this](Uint32 type, SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat;
        translator.translate(event);
    };
    // Ctrl with a letter makes a control character, the letter's place in the alphabet: C gives 3.
    // It comes right after its key record and only on the way down; the release yields the key
    // alone.
    key(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL);
    key(SDL_KEYUP, SDLK_c, KMOD_LCTRL);
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE);
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 1);
    key(SDL_KEYDOWN, SDLK_x, KMOD_LCTRL | KMOD_LALT);
    key(SDL_KEYDOWN, SDLK_a, KMOD_NONE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The bytes are UTF-8 for three characters, so one SDL event must become three text records.
    // C3 A9 gives 3 * 64 + 0x29 = 0xE9, and E2 82 AC gives 0x2000 + 0x80 + 0x2C = 0x20AC.
    std::strcpy(text.text.text, "a\xC3\xA9\xE2\x82\xAC");
    translator.translate(text);

    struct Expected {
        WindowEvent::Kind kind;
        std::uint32_t virtualKey;
        std::uint32_t character;
        std::uint16_t modifiers;
    };
    // Seven SDL events make these twelve records. The order is part of the contract: a key record
    // always comes before the character it types.
    const Expected expected[] = {
        {WindowEvent::Kind::keyDown, 'C', 0, platform::kModCtrl},
        {WindowEvent::Kind::text, 0, 3, platform::kModCtrl},
        {WindowEvent::Kind::keyUp, 'C', 0, platform::kModCtrl},
        {WindowEvent::Kind::keyDown, 13, 0, 0},
        {WindowEvent::Kind::text, 0, 13, 0},
        {WindowEvent::Kind::keyDown, 13, 0, 0}, // each repeat is a key of its own
        {WindowEvent::Kind::text, 0, 13, 0},
        {WindowEvent::Kind::keyDown, 'X', 0, platform::kModCtrl | platform::kModAlt}, // no character with Alt
        {WindowEvent::Kind::keyDown, 'A', 0, 0},                                      // the letter itself comes as text
        {WindowEvent::Kind::text, 0, 'a', 0},
        {WindowEvent::Kind::text, 0, 0xE9, 0},
        {WindowEvent::Kind::text, 0, 0x20AC, 0},
    };
    // The loop below indexes both lists by the same number, so a different length has to stop the
    // test first.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].virtualKey, expected[i].virtualKey);
        EXPECT_EQ(events[i].character, expected[i].character);
        EXPECT_EQ(events[i].modifiers, expected[i].modifiers);
    }
}

TEST_F(Translated, MouseWheelAndWindowEventsComeWithTheirPoints)
{
    // The last two numbers are the widths of the frame at the left and at the top; they matter
    // only for the move record further down.
    translator.setGeometry(480, 272, 4, 24);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 12;
    event.button.y = 34;
    translator.translate(event);
    event.button.which = SDL_TOUCH_MOUSEID; // made up from a touch: the gestures have it
    translator.translate(event);
    // SDL_Event is a union: without the fresh start, bytes of the mouse button would be read as
    // fields of the next kind of event.
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_X1;
    translator.translate(event);
    event = SDL_Event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 56;
    event.motion.y = 78;
    translator.translate(event);
    event = SDL_Event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = -1;
    // A flipped wheel reports its turn with the opposite sign, so -1 has to come out as 1.
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    event.wheel.mouseX = 9;
    event.wheel.mouseY = 8;
    translator.translate(event);
    event.wheel.y = 0; // sideways
    translator.translate(event);
    event = SDL_Event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MOVED;
    // SDL reports the corner of the window's inner area, while the record carries the outer one:
    // 104 - 4 is 100 and 224 - 24 is 200.
    event.window.data1 = 104;
    event.window.data2 = 224;
    translator.translate(event);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    translator.translate(event);
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    translator.translate(event);
    event = SDL_Event{};
    event.type = SDL_QUIT;
    translator.translate(event);

    // Ten events went in. The click made from a touch, the release of the extra button and the
    // sideways wheel leave no record, so seven remain.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].kind, WindowEvent::Kind::mouseButton);
    EXPECT_EQ(events[0].button, WindowEvent::kLeft);
    EXPECT_TRUE(events[0].pressed);
    EXPECT_EQ(events[0].x, 12);
    EXPECT_EQ(events[0].y, 34);
    EXPECT_EQ(events[1].kind, WindowEvent::Kind::mouseMove);
    EXPECT_EQ(events[1].x, 56);
    EXPECT_EQ(events[1].y, 78);
    EXPECT_EQ(events[2].kind, WindowEvent::Kind::wheel);
    EXPECT_EQ(events[2].wheelDelta, 1) << "a flipped wheel turned back is a turn forward";
    EXPECT_EQ(events[2].x, 9);
    EXPECT_EQ(events[2].y, 8);
    EXPECT_EQ(events[3].kind, WindowEvent::Kind::move);
    EXPECT_EQ(events[3].x, 100) << "the outer corner, left of the frame";
    EXPECT_EQ(events[3].y, 200);
    EXPECT_EQ(events[4].kind, WindowEvent::Kind::close);
    EXPECT_EQ(events[5].kind, WindowEvent::Kind::expose);
    EXPECT_EQ(events[6].kind, WindowEvent::Kind::close) << "the desktop's quit closes the window";
}

TEST_F(Translated, FingersBecomeGestureRecords)
{
    translator.setGeometry(400, 200, 0, 0);
    const auto finger = [this](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        translator.translate(event);
    };
    // SDL gives finger positions as fractions of the window, so the geometry must be set first:
    // 0.25 of 400 is 100, and 0.5 of 200 is 100. A single finger begins its pan when it touches,
    // without waiting for a movement, and the release repeats the last point with the end flag.
    finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    ASSERT_EQ(events.size(), 3u);
    const std::uint32_t flags[] = {GestureRecord::kBegin, 0, GestureRecord::kEnd};
    const std::int32_t xs[] = {100, 200, 200};
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, WindowEvent::Kind::gesture);
        EXPECT_EQ(events[i].gesture.id, GestureRecord::kPan);
        EXPECT_EQ(events[i].gesture.flags, flags[i]);
        EXPECT_EQ(events[i].gesture.argument, 0u) << "one finger";
        EXPECT_EQ(events[i].gesture.x, xs[i]);
        EXPECT_EQ(events[i].gesture.y, 100);
        EXPECT_EQ(events[i].x, xs[i]);
    }
}

// One scripted input for the gesture tracker. Unlike in SDL's events, the positions here are
// already pixels.
struct FingerStep {
    enum What { down, motion, up } what;
    std::int64_t finger;
    float x;
    float y;
};

// Plays the steps into a new tracker, so no finger is left over from an earlier case. A step may
// make no record at all; only the first count entries of the result are valid, and they are joined
// in the order made.
std::vector<GestureRecord> track(const std::vector<FingerStep>& steps)
{
    platform::GestureTracker tracker;
    std::vector<GestureRecord> records;
    for (const FingerStep& step : steps) {
        const platform::GestureTracker::Records made =
            step.what == FingerStep::down     ? tracker.fingerDown(step.finger, step.x, step.y)
            : step.what == FingerStep::motion ? tracker.fingerMotion(step.finger, step.x, step.y)
                                              : tracker.fingerUp(step.finger, step.x, step.y);
        records.insert(records.end(), made.record, made.record + made.count);
    }
    return records;
}

TEST(VideoGestures, TwoFingersZoomPanOrRotateByWhatMovesMost)
{
    using Step = FingerStep;
    constexpr std::uint32_t kBegin = GestureRecord::kBegin;
    constexpr std::uint32_t kEnd = GestureRecord::kEnd;
    struct Expected {
        std::uint32_t id;
        std::uint32_t flags;
        std::int32_t x;
        std::int32_t y;
        std::uint64_t argument;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<Expected> expected;
    };
    // The coding of a turned angle: (a + 2 pi) / (4 pi) * 65535.
    const auto turn = [](double degrees) {
        // No turn is coded as the middle of the range, and turns either way fall on its two sides.
        // For 45 degrees the fraction is (0.125 + 1) / 2 = 0.5625, which gives 36863.
        return static_cast<std::uint64_t>(
            std::lround((degrees * 3.14159265 / 180.0 + 2 * 3.14159265) / (4 * 3.14159265) * 65535.0));
    };
    // In all cases the first finger begins a pan that the second one ends at once; what the pair
    // does is decided by later movement. Point and argument come from both fingers: at 90 and 220
    // the middle is 155 and the distance 130. A movement of 20 by one finger decides nothing in
    // the first case, while 30 starts the zoom in the last. Once a pair's gesture has ended, the
    // remaining finger starts no new one; that needs all fingers up.
    const Case cases[] = {
        {"spread apart: zoom with the fingers' distance, once both have moved",
         {{Step::down, 1, 100, 100},
          {Step::down, 2, 200, 100},
          {Step::motion, 2, 203, 100},
          {Step::motion, 2, 220, 100},
          {Step::motion, 1, 90, 100},
          {Step::motion, 1, 80, 100},
          {Step::up, 2, 220, 100},
          {Step::up, 1, 80, 100}},
         {{GestureRecord::kPan, kBegin, 100, 100, 0},
          {GestureRecord::kPan, kEnd, 100, 100, 0},
          {GestureRecord::kZoom, kBegin, 155, 100, 130},
          {GestureRecord::kZoom, 0, 150, 100, 140},
          {GestureRecord::kZoom, kEnd, 150, 100, 140}}},
        {"moved together: a two-finger pan (one finger alone looks like a half turn)",
         {{Step::down, 1, 100, 100},
          {Step::down, 2, 200, 100},
          {Step::motion, 1, 100, 120},
          {Step::motion, 2, 200, 120},
          {Step::up, 1, 100, 120},
          {Step::motion, 2, 200, 150},
          {Step::up, 2, 200, 150}},
         {{GestureRecord::kPan, kBegin, 100, 100, 0},
          {GestureRecord::kPan, kEnd, 100, 100, 0},
          {GestureRecord::kPan, kBegin, 150, 120, 100},
          {GestureRecord::kPan, kEnd, 150, 120, 100}}},
        {"turned round their centre: rotate with the turn since they came down",
         {{Step::down, 1, 100, 100},
          {Step::down, 2, 200, 100},
          {Step::motion, 2, 185.36f, 135.36f},
          {Step::motion, 1, 114.64f, 64.64f},
          {Step::up, 1, 114.64f, 64.64f},
          {Step::up, 2, 185.36f, 135.36f}},
         {{GestureRecord::kPan, kBegin, 100, 100, 0},
          {GestureRecord::kPan, kEnd, 100, 100, 0},
          {GestureRecord::kRotate, kBegin, 143, 118, turn(std::atan2(35.36, 85.36) * 180.0 / 3.14159265)},
          {GestureRecord::kRotate, 0, 150, 100, turn(45)},
          {GestureRecord::kRotate, kEnd, 150, 100, turn(45)}}},
        {"down and up without moving: a two-finger tap",
         {{Step::down, 1, 100, 100},
          {Step::down, 2, 110, 100},
          {Step::motion, 2, 112, 101},
          {Step::up, 2, 112, 101},
          {Step::up, 1, 100, 100}},
         {{GestureRecord::kPan, kBegin, 100, 100, 0},
          {GestureRecord::kPan, kEnd, 100, 100, 0},
          {GestureRecord::kTwoFingerTap, kBegin | kEnd, 106, 101, 0}}},
        {"a third finger ends the zoom; nothing more until all are up",
         {{Step::down, 1, 100, 100},
          {Step::down, 2, 200, 100},
          {Step::motion, 2, 230, 100},
          {Step::down, 3, 0, 0},
          {Step::motion, 2, 250, 100},
          {Step::up, 3, 0, 0},
          {Step::up, 2, 250, 100},
          {Step::up, 1, 100, 100},
          {Step::down, 4, 10, 10}},
         {{GestureRecord::kPan, kBegin, 100, 100, 0},
          {GestureRecord::kPan, kEnd, 100, 100, 0},
          {GestureRecord::kZoom, kBegin, 165, 100, 130},
          {GestureRecord::kZoom, kEnd, 165, 100, 130},
          {GestureRecord::kPan, kBegin, 10, 10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<GestureRecord> records = track(c.steps);
        // Stops at a wrong number of records, since the loop reads the expected list at the same
        // positions.
        ASSERT_EQ(records.size(), c.expected.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(records[i].id, c.expected[i].id);
            EXPECT_EQ(records[i].flags, c.expected[i].flags);
            EXPECT_EQ(records[i].x, c.expected[i].x);
            EXPECT_EQ(records[i].y, c.expected[i].y);
            EXPECT_EQ(records[i].argument, c.expected[i].argument);
        }
    }
}

TEST(VideoDrivers, WindowsOpenWhereAPersonSeesThemOrWhereTheCallerAskedForTheDriver)
{
    struct Case {
        const char* chosen;
        const char* requested;
        bool opens;
    };
    // The first column is the driver SDL ended up with, the second the request, which may be a
    // list parted by commas. A driver without a visible screen is accepted only if a whole entry
    // names it, in capitals or not: "offscreenx" and "off" do not match, and an empty entry does
    // no harm. Without any chosen driver the answer is no, whatever was asked for.
    const Case cases[] = {
        {"x11", nullptr, true},
        {"wayland", "", true},
        {"KMSDRM", nullptr, true},
        {"offscreen", nullptr, false},
        {"dummy", nullptr, false},
        {"evdev", nullptr, false},
        {"offscreen", "", false},
        {"offscreen", "offscreen", true},
        {"offscreen", "OffScreen", true},
        {"offscreen", "x11,offscreen", true},
        {"dummy", "x11,offscreen", false},
        {"offscreen", "offscreenx", false},
        {"offscreen", "offscreen,", true},
        {"offscreen", ",off", false},
        {nullptr, "offscreen", false},
    };
    for (const Case& c : cases) {
        // The null pointers are replaced before they reach std::string, which must not be built
        // from one.
        SCOPED_TRACE(std::string(c.chosen != nullptr ? c.chosen : "(none)") +
                     " asked: " + (c.requested != nullptr ? c.requested : "(null)"));
        EXPECT_EQ(platform::mayOpenOn(c.chosen, c.requested), c.opens);
    }
}

TEST(VideoDrivers, TheThreadWaitsInTheDriverWhereItCanAndLooksForInputOnlyWhereInputComes)
{
    using platform::EventWait;
    EXPECT_EQ(platform::eventWaitFor("x11"), EventWait::inDriver);
    EXPECT_EQ(platform::eventWaitFor("wayland"), EventWait::inDriver);
    EXPECT_EQ(platform::eventWaitFor("offscreen"), EventWait::wakeOnly);
    EXPECT_EQ(platform::eventWaitFor("dummy"), EventWait::wakeOnly);
    // Drivers that are neither known to wait by themselves nor known to have no input are polled.
    // That is also the answer for no name at all, so that input is not missed in a case nobody
    // listed.
    EXPECT_EQ(platform::eventWaitFor("KMSDRM"), EventWait::pumping);
    EXPECT_EQ(platform::eventWaitFor("evdev"), EventWait::pumping) << "no screen, but keys and a mouse";
    EXPECT_EQ(platform::eventWaitFor(nullptr), EventWait::pumping);
}

} // namespace
