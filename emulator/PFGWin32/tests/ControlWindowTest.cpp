// The control window as the program runs it: the display switch decides whether it exists; with
// it on, the manager opens the window on the video thread (SDL's offscreen driver, asked for by
// name) and the message end on the Windows UI thread, an announced item shows in its window, Set
// there sends the converted value and notes a limited entry, a picture shows what was drawn, and
// at rest the window draws nothing. A machine window opens beside it on the same video thread.
// Without a display, and without a request for the offscreen driver, no window opens and an Error
// says so.
#include "emulator/PFGWin32/CControlMailbox.h"
#include "emulator/PFGWin32/CControlWindow.h"
#include "emulator/PFGWin32/COperatingItemControl.h"
#include "emulator/PFGWin32/CPlatformEmulatorStandardGuiMGR.h"
#include "emulator/PFGWin32/DisplayItems.h"
#include "emulator/PFGWin32/tests/GuiTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "platform/MachineWindow.h"
#include "platform/VideoThread.h"
#include "platform/testsupport/WaitUntil.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <vector>

namespace {

using PFGWin32::COperatingItemControl;
using PFGWin32::CPlatformEmulatorStandardGuiMGR;

// Runs each test with the framework's threads from GuiFramework and SDL's offscreen driver, and
// makes sure the manager is gone before the framework is.
class ControlWindow : public pfgtest::GuiFramework {
protected:
    void SetUp() override
    {
        pfgtest::GuiFramework::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void TearDown() override
    {
        // Before the base class, because deleting the manager still needs the threads of the
        // framework. For a test that made no instance or has deleted it already, this does
        // nothing.
        CPlatformEmulatorStandardGuiMGR::deleteInstance();
        pfgtest::GuiFramework::TearDown();
    }
    // Takes the raw bytes, because the visibility is stored as a DWORD with a single byte while
    // positions and the display switch have four.
    void putDword(const std::string& key, const char* name, std::vector<std::uint8_t> bytes)
    {
        ASSERT_EQ(store->createKey(key), platform::RegStatus::ok);
        ASSERT_EQ(
            store->setValue(key, name, platform::kRegDword, bytes.data(), static_cast<std::uint32_t>(bytes.size())),
            platform::RegStatus::ok);
    }
};

TEST_F(ControlWindow, AMissingDisplaySwitchIsWrittenAsZeroAndOpensNoWindow)
{
    EXPECT_FALSE(CPlatformEmulatorStandardGuiMGR::createInstance(*store));
    EXPECT_EQ(CPlatformEmulatorStandardGuiMGR::existingInstance(), nullptr);
    EXPECT_EQ(platform::VideoThread::threadId(), 0u) << "no video thread, no SDL";
    std::uint32_t type = 0;
    // Starts at 7, so the 0 expected below can only come from the store.
    std::uint32_t value = 7;
    std::uint32_t length = sizeof value;
    ASSERT_EQ(store->queryValue(PFGWin32::kDisplayKey, PFGWin32::kDisplayValue, &type, &value, &length),
              platform::RegStatus::ok);
    EXPECT_EQ(type, platform::kRegDword);
    EXPECT_EQ(value, 0u);
}

// Follows one item from the announcement through Set to the picture. The switch, the visibility
// and the position are stored before the manager is created, as they are read while the window and
// its items are made.
TEST_F(ControlWindow, SetInTheWindowSendsTheConvertedValueAndThePictureShowsTheItem)
{
    putDword(PFGWin32::kDisplayKey, PFGWin32::kDisplayValue, {1, 0, 0, 0});
    const std::string itemKey = std::string(COperatingItemControl::kItemsKey) + "\\speed";
    putDword(itemKey, COperatingItemControl::kVisibleValue, {1});
    putDword(itemKey, COperatingItemControl::kXValue, {40, 0, 0, 0});
    putDword(itemKey, COperatingItemControl::kYValue, {30, 0, 0, 0});
    auto changes = makeOn<pfgtest::ChangeLog>(emulator);
    // Subscribed before the manager exists, so the change sent by Set cannot be missed.
    changes->subscribe("speed", true);

    ASSERT_TRUE(CPlatformEmulatorStandardGuiMGR::createInstance(*store));
    CPlatformEmulatorStandardGuiMGR* manager = CPlatformEmulatorStandardGuiMGR::existingInstance();
    ASSERT_NE(manager, nullptr);
    // Type 1, value 0.25, factor 100, range 0 to 1, with an input. The second item has no stored
    // visibility and no input, so it appears only in the list.
    announce("speed", 1, 0.25, 100.0, 0.0, 1.0, true);
    announce("hidden", 0, 0.0, 1.0, 0.0, 1.0, false);
    report("speed", 0.5);

    manager->getMailbox().postTypedInput("speed", "250");
    // Set has run once the change arrives, so the picture asked for afterwards also holds its
    // note.
    ASSERT_TRUE(changes->waitForCount(1));
    // 250 / 100 = 2.5 is limited to 1.0, which the log holds as 1000.
    EXPECT_EQ(changes->entries()[0].value, 1000) << "250 / 100 is above the range's 1.0";

    std::future<PFGWin32::CControlMailbox::Picture> taken = manager->getMailbox().requestPicture();
    ASSERT_EQ(taken.wait_for(kvdtest::kWaitBound), std::future_status::ready);
    const PFGWin32::CControlMailbox::Picture picture = taken.get();
    ASSERT_EQ(picture.width, PFGWin32::CControlWindow::kWidth);
    ASSERT_EQ(picture.height, PFGWin32::CControlWindow::kHeight);
    ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width * picture.height));
    // The pixels lie row by row from the top, without a gap between rows.
    const auto pixel = [&picture](int x, int y) {
        return picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
    };
    constexpr std::uint32_t kBackground = 0xD4D0C8;
    constexpr std::uint32_t kNoteColour = 0xA01010;
    EXPECT_EQ(pixel(5, picture.height - 5), kBackground) << "no window in the bottom left corner";
    // Counts over the 150 by 60 pixels from the stored corner (40, 30). More than half of these
    // 9000 must differ from the background, which leaves room for details of the drawing.
    int drawn = 0;
    for (int y = 30; y < 90; ++y) {
        for (int x = 40; x < 190; ++x) {
            drawn += pixel(x, y) != kBackground ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 150 * 60 / 2) << "the item window at its stored place";
    // One row of 260 pixels is enough to find the list, which stands at the right edge.
    int listed = 0;
    for (int x = picture.width - 270; x < picture.width - 10; ++x) {
        listed += pixel(x, 100) != kBackground ? 1 : 0;
    }
    EXPECT_GT(listed, 200) << "the list at the right edge";
    // Reaches down to y 160, further than the first count, because the edit field and the note lie
    // below the value.
    int noted = 0;
    for (int y = 30; y < 160; ++y) {
        for (int x = 40; x < 190; ++x) {
            noted += pixel(x, y) == kNoteColour ? 1 : 0;
        }
    }
    EXPECT_GT(noted, 20) << "the note that 250 was limited to the range, under the edit field";
}

// Compares the number of frames drawn before and after each step. A value that does not change
// what is shown must leave that number exactly as it was.
TEST_F(ControlWindow, AtRestTheWindowDrawsNothingAndAValueChangeDrawsOnlyWhenItShows)
{
    putDword(PFGWin32::kDisplayKey, PFGWin32::kDisplayValue, {1, 0, 0, 0});
    putDword(std::string(COperatingItemControl::kItemsKey) + "\\speed", COperatingItemControl::kVisibleValue, {1});
    ASSERT_TRUE(CPlatformEmulatorStandardGuiMGR::createInstance(*store));
    PFGWin32::CControlMailbox& mailbox = CPlatformEmulatorStandardGuiMGR::existingInstance()->getMailbox();
    announce("speed", 1, 0.25, 100.0, 0.0, 1.0, true);
    announce("hidden", 1, 0.0, 1.0, 0.0, 1.0, false);
    // Both controls are in the mailbox once the Windows UI thread is past the last announcement.
    ASSERT_TRUE(kvdtest::waitUntil([] { return PFEI::CMsgPFEItemValueChanged::getReceiverCount("hidden") == 1; }));
    ASSERT_TRUE(runOn(ui, [] {}));
    // Asks the window for its frame count once it is at rest, so frames still needed for earlier
    // news are already in the number.
    const auto framesAtRest = [&mailbox] {
        std::future<std::uint64_t> frames = mailbox.requestIdleReport();
        EXPECT_EQ(frames.wait_for(kvdtest::kWaitBound), std::future_status::ready);
        return frames.get();
    };

    // The frames spent on opening the window and on the two items are the base for the steps that
    // follow.
    const std::uint64_t settled = framesAtRest();
    EXPECT_GT(settled, 0u);
    EXPECT_EQ(framesAtRest(), settled) << "asking draws nothing";
    struct Step {
        const char* what;
        const char* itemId;
        double value;
        bool draws;
    };
    const Step steps[] = {
        {"the value shown already", "speed", 0.25, false},
        {"a value of a hidden item", "hidden", 0.5, false},
        {"a new value of the shown item", "speed", 0.5, true},
        {"the same report again", "speed", 0.5, false},
    };
    // Each step is measured against the count after the one before, so the frames of a drawing
    // step are not charged to its successor.
    std::uint64_t before = settled;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Posted straight to the mailbox, past the message end, so the value is there before the
        // report is asked for.
        mailbox.postValue(step.itemId, step.value);
        const std::uint64_t after = framesAtRest();
        if (step.draws) {
            EXPECT_GT(after, before);
            EXPECT_LE(after, before + 3) << "a few frames to settle, not a stream";
        } else {
            EXPECT_EQ(after, before);
        }
        before = after;
    }
}

// The machine's screen beside the control window: one video thread serves both, each window
// shows its own frames, and either closes without the other.
TEST_F(ControlWindow, AMachineWindowRunsBesideItUnderTheSameVideoThread)
{
    // The machine window needs a sink for its events, but this test has no use for them.
    struct NoEvents : platform::WindowEventSink {
        void onWindowEvent(const platform::WindowEvent&) override {}
    } sink;
    putDword(PFGWin32::kDisplayKey, PFGWin32::kDisplayValue, {1, 0, 0, 0});
    ASSERT_TRUE(CPlatformEmulatorStandardGuiMGR::createInstance(*store));
    PFGWin32::CControlMailbox& mailbox = CPlatformEmulatorStandardGuiMGR::existingInstance()->getMailbox();
    // Kept to show that opening and closing the machine window neither replaces nor ends the
    // thread the control window runs on.
    const std::uint32_t videoThread = platform::VideoThread::threadId();
    ASSERT_NE(videoThread, 0u);

    platform::MachineWindowOptions options;
    options.width = 480;
    options.height = 272;
    options.title = "machine";
    std::string failure;
    std::unique_ptr<platform::MachineWindow> machine = platform::MachineWindow::open(options, sink, failure);
    ASSERT_NE(machine, nullptr) << failure;
    EXPECT_EQ(platform::VideoThread::threadId(), videoThread);
    // One colour that differs from the control window's background, so a mix-up of the two windows
    // would show in either picture.
    const std::vector<std::uint32_t> frame(480 * 272, 0x00123456u);
    machine->present(frame.data(), 480, 0, 0, 480, 272);
    std::vector<std::uint32_t> shown;
    ASSERT_TRUE(machine->readBack(shown));
    EXPECT_EQ(shown, frame);

    std::future<PFGWin32::CControlMailbox::Picture> taken = mailbox.requestPicture();
    ASSERT_EQ(taken.wait_for(kvdtest::kWaitBound), std::future_status::ready);
    const PFGWin32::CControlMailbox::Picture picture = taken.get();
    ASSERT_EQ(picture.width, PFGWin32::CControlWindow::kWidth);
    // The pixel at x 5, five rows from the bottom, where no item window lies.
    EXPECT_EQ(picture.pixels[static_cast<std::size_t>((picture.height - 5) * picture.width + 5)], 0xD4D0C8u)
        << "the control window's own background, not the machine's frame";

    machine.reset();
    EXPECT_EQ(platform::VideoThread::threadId(), videoThread) << "the control window still runs";
    // An answer shows that the control window's loop still runs after the other window has closed.
    std::future<std::uint64_t> frames = mailbox.requestIdleReport();
    ASSERT_EQ(frames.wait_for(kvdtest::kWaitBound), std::future_status::ready);
    EXPECT_GT(frames.get(), 0u);
    CPlatformEmulatorStandardGuiMGR::deleteInstance();
    // The control window was the last user of the video thread, so the thread has ended when
    // deleteInstance() returns.
    EXPECT_EQ(platform::VideoThread::threadId(), 0u);
}

// Only the display switch decides whether the manager exists. A window that cannot open is
// reported by a trace, and the manager stays in place and can be deleted as usual.
TEST_F(ControlWindow, WithoutADisplayNoWindowOpensAndAnErrorSaysWhy)
{
    // As on a host without a desktop: SDL falls back to a driver that shows nothing.
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // In place before the manager is created, so the Error from the window thread cannot slip by.
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    putDword(PFGWin32::kDisplayKey, PFGWin32::kDisplayValue, {1, 0, 0, 0});
    ASSERT_TRUE(CPlatformEmulatorStandardGuiMGR::createInstance(*store));
    // The failure comes from the window thread, after createInstance() may already have returned,
    // so the text has to be waited for.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return traces.text().find("no control window") != std::string::npos; }));
    const std::string text = traces.text();
    EXPECT_NE(text.find("PFGWin32/Error/"), std::string::npos) << text;
    EXPECT_NE(text.find("no control window: no display (SDL fell back to its video driver \"offscreen\", which "
                        "shows nothing; set DISPLAY or WAYLAND_DISPLAY)"),
              std::string::npos)
        << text;
    // The window thread has ended and SDL with it; the announcements still find the message end.
    announce("speed", 1, 0.25, 100.0, 0.0, 1.0, true);
    // Nobody takes this value from the mailbox any more; the report only has to pass without harm,
    // and the deletion below has to finish without a running window.
    report("speed", 0.5);
    CPlatformEmulatorStandardGuiMGR::deleteInstance();
    EXPECT_EQ(platform::VideoThread::threadId(), 0u) << "no video thread, no SDL";
}

} // namespace
