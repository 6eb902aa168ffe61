// The window adapter on real framework threads: the UI thread runs its window loop over a stand-in
// window whose events the test sends as the video thread would, a machine thread receives the
// pointing-device messages, and a session thread runs the copy command. Covered: the window's
// opening (size, title, corner), moving, the mouse before and after message delivery is released,
// the pointing messages that reach the kit as pointer messages, wheel, keys and the clipboard
// stand-in, gestures, the copy command and the close of the window.
#include "ui/UUIWin32/CGkWinScreen32Bit.h"
#include "framework/testsupport/StepRecorder.h"
#include "ui/UUIWin32/CUUIWin32MGR.h"
#include "ui/UUIWin32/CWinMsgAdapter.h"
#include "ui/UUIWin32/CWindowPosition.h"
#include "ui/UUIWin32/KitMessageTypes.h"
#include "ui/UUIWin32/tests/UuiWinTestSupport.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/testsupport/GkPng.h"
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "platform/EndRequest.h"
#include "platform/RegistryStore.h"
#include "ui/UICSim/CUISimWin.h"
#include "ui/UUII/CCmdUUICopyScreen.h"
#include "ui/UUII/CUUIWinThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace uuiwinadaptertest {

using PDCI::CMsgPDCPointingStateChanged;
using platform::WindowEvent;
using UUIWin32::CWinMsgAdapter;

// What the stand-in window was asked; shared with the opener, which is a plain function.
struct WindowLog {
    std::mutex mutex;
    int opened = 0;
    platform::MachineWindowOptions options;
    platform::WindowEventSink* sink = nullptr;
    struct Shown {
        std::int32_t left, top, width, height;
    };
    std::vector<Shown> shown;
    std::atomic<bool> closed{false};
};
WindowLog* g_windows = nullptr;

class StandInWindow : public UUIWin32::IScreenWindow {
public:
    ~StandInWindow() override { g_windows->closed.store(true); }
    void present(const std::uint32_t*, std::int32_t, std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) override
    {
        std::lock_guard lock(g_windows->mutex);
        g_windows->shown.push_back({left, top, width, height});
    }
};

std::unique_ptr<UUIWin32::IScreenWindow> openStandIn(const platform::MachineWindowOptions& options,
                                                     platform::WindowEventSink& sink, std::string&)
{
    std::lock_guard lock(g_windows->mutex);
    ++g_windows->opened;
    g_windows->options = options;
    g_windows->sink = &sink;
    return std::make_unique<StandInWindow>();
}

// The platform's window on its video thread, kept reachable for the test's read-back.
class RealWindow : public UUIWin32::IScreenWindow {
public:
    explicit RealWindow(std::unique_ptr<platform::MachineWindow> window) : m_window(std::move(window)) {}
    void present(const std::uint32_t* pixels, std::int32_t stride, std::int32_t left, std::int32_t top,
                 std::int32_t width, std::int32_t height) override
    {
        m_window->present(pixels, stride, left, top, width, height);
    }
    Kept kept() const override
    {
        return Kept{m_window->presented(), m_window->width(), m_window->width(), m_window->height()};
    }
    void setContrast(std::int32_t percent) override { m_window->setContrast(percent); }
    platform::MachineWindow& window() { return *m_window; }

private:
    std::unique_ptr<platform::MachineWindow> m_window;
};
std::atomic<RealWindow*> g_realWindow{nullptr};

std::unique_ptr<UUIWin32::IScreenWindow> openReal(const platform::MachineWindowOptions& options,
                                                  platform::WindowEventSink& sink, std::string& failure)
{
    std::unique_ptr<platform::MachineWindow> window = platform::MachineWindow::open(options, sink, failure);
    if (window == nullptr) {
        return nullptr;
    }
    auto real = std::make_unique<RealWindow>(std::move(window));
    g_realWindow.store(real.get());
    return real;
}

std::unique_ptr<UUIWin32::IScreenWindow> openNothing(const platform::MachineWindowOptions&, platform::WindowEventSink&,
                                                     std::string& failure)
{
    failure = "no display";
    return nullptr;
}

// One kit message as a thing saw it.
struct Seen {
    std::uint16_t type;
    std::int16_t x, y, data;
    float factor;
};

// A thing over the whole client area that takes the pointer and the focus and notes the input
// messages it receives. Written on the UI thread, read by the test.
class KitRecorder : public GkThing {
public:
    KitRecorder() : GkThing(GkRectangle(0, 0, 479, 271), 7, kFrameNone)
    {
        AddStatus(kVisible | kAcceptsPointer | kSelectable);
    }
    std::int16_t Message(const GkMessage& message) override
    {
        const bool input = (message.type >= GkMessage::kPointerMove && message.type <= GkMessage::kPointerUp) ||
                           (message.type >= GkMessage::kKeyDown && message.type <= UUIWin32::kMsgTwoFingerTap);
        if (input) {
            const bool hasFactor = message.type >= UUIWin32::kMsgZoomBegin;
            std::lock_guard lock(m_mutex);
            m_seen.push_back({message.type, message.x, message.y, hasFactor ? std::int16_t{0} : message.data,
                              hasFactor ? message.factor : 0.0F});
        }
        return GkThing::Message(message);
    }
    std::vector<Seen> seen()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    std::vector<std::uint16_t> types()
    {
        std::vector<std::uint16_t> result;
        for (const Seen& seen : seen()) result.push_back(seen.type);
        return result;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_seen.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

// The pointing-device messages as a machine thread receives them.
class MachinePointing : public CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver {
public:
    struct Got {
        std::int32_t action, button, x, y;
        bool operator==(const Got&) const = default;
    };
    void onMsgPDCPointingStateChanged(CMsgPDCPointingStateChanged* message) override
    {
        std::lock_guard lock(m_mutex);
        m_got.push_back({message->getAction(), message->getButton(), message->getPositionX(), message->getPositionY()});
    }
    std::vector<Got> got()
    {
        std::lock_guard lock(m_mutex);
        return m_got;
    }

private:
    std::mutex m_mutex;
    std::vector<Got> m_got;
};

std::ostream& operator<<(std::ostream& out, const MachinePointing::Got& got)
{
    return out << "{" << got.action << " b" << got.button << " (" << got.x << ", " << got.y << ")}";
}

using StepProbe = kvdtest::StepRecorder;

WindowEvent mouse(WindowEvent::Kind kind, std::int32_t x, std::int32_t y, bool pressed = false)
{
    WindowEvent event;
    event.kind = kind;
    event.button = WindowEvent::kLeft;
    event.pressed = pressed;
    event.x = x;
    event.y = y;
    return event;
}

WindowEvent key(WindowEvent::Kind kind, std::uint32_t virtualKey, std::uint16_t modifiers, std::uint32_t character = 0)
{
    WindowEvent event;
    event.kind = kind;
    event.virtualKey = virtualKey;
    event.modifiers = modifiers;
    event.character = character;
    return event;
}

class DesktopWindow : public cmditest::Framework {
protected:
    void SetUp() override
    {
        g_windows = &windows;
        cmditest::Framework::SetUp();
        machineThread = makeThread();
        ASSERT_TRUE(runOn(machineThread, [this] { pointing = std::make_unique<MachinePointing>(); }));
        ui = UUII::CUUIWinThread::instance();
    }
    void TearDown() override
    {
        endWindow();
        EXPECT_TRUE(runOn(machineThread, [this] { pointing.reset(); }));
        cmditest::Framework::TearDown();
        g_windows = nullptr;
    }

    // The adapter's window loop on the UI thread, as the manager's initialise step starts it;
    // returns once the step is confirmed and a recorder covers the screen with the focus.
    void startWindow(CWinMsgAdapter::WindowOpener opener = &openStandIn)
    {
        ASSERT_TRUE(runOn(ui, [&] {
            adapter = new CWinMsgAdapter(opener, &store);
            ui->startWinLoop(adapter, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        }));
        ASSERT_TRUE(kvdtest::waitUntil([&] { return step.done.load(); }));
        ASSERT_TRUE(runOn(ui, [&] {
            recorder = new KitRecorder;
            adapter->getPresentationManager()->Add(recorder, false);
            adapter->getPresentationManager()->MoveFocusTo(recorder);
        }));
    }
    // Ends the window loop, as the manager's terminate step does, and waits until the adapter
    // is gone.
    void endWindow()
    {
        if (adapter == nullptr) {
            return;
        }
        ui->terminateWinLoop();
        EXPECT_TRUE(adapterGone());
    }
    bool adapterGone()
    {
        const bool gone = kvdtest::waitUntil([&] {
            bool none = false;
            return runOn(ui, [&] { none = CWinMsgAdapter::current() == nullptr; }) && none;
        });
        if (gone) {
            adapter = nullptr;
            recorder = nullptr;
        }
        return gone;
    }

    // The video thread's part: hands the event to the window's sink.
    void fromWindow(const WindowEvent& event)
    {
        platform::WindowEventSink* sink = nullptr;
        {
            std::lock_guard lock(windows.mutex);
            sink = windows.sink;
        }
        ASSERT_NE(sink, nullptr);
        sink->onWindowEvent(event);
    }

    bool recorderSaw(std::size_t count)
    {
        return kvdtest::waitUntil([&] { return recorder->seen().size() >= count; });
    }
    bool machineGot(std::size_t count)
    {
        return kvdtest::waitUntil([&] { return pointing->got().size() >= count; });
    }

    // Fills the rectangle of the kit's screen with the colour and shows it, on the UI thread.
    void paint(const GkRectangle& rect, std::uint32_t colour)
    {
        ASSERT_TRUE(runOn(ui, [&] {
            UUIWin32::CGkWinScreen32Bit* screen = adapter->getScreen();
            screen->BeginDraw(nullptr);
            screen->Invalidate(rect);
            screen->HorizontalLine(rect.left, rect.right, rect.top, colour, static_cast<std::int16_t>(rect.Height()));
            screen->EndDraw();
        }));
    }

    // Runs the copy command on a session thread; "ok" or "failed".
    std::string runCopyCommand(const std::string& body)
    {
        FwThread* sessionThread = makeThread();
        auto session = std::make_unique<CMDI::CCmdSession>(sessionThread);
        UUII::CCmdUUICopyScreen command;
        EXPECT_TRUE(
            cmditest::readScriptForm(command, "<root><CCmdUUICopyScreen>" + body + "</CCmdUUICopyScreen></root>"));
        cmditest::RecordingCallback callback(sessionThread);
        command.init(session.get());
        command.prepare();
        command.execute(&callback);
        EXPECT_TRUE(callback.waitForCount(1));
        std::vector<std::string> words = callback.words();
        EXPECT_TRUE(flush(sessionThread));
        EXPECT_TRUE(runOn(sessionThread, [&] { command.terminate(); }));
        session.reset();
        return words.empty() ? "none" : words.front();
    }

    uuiwintest::OsServices services;
    uuiwintest::TemporaryRoot root;
    platform::RegistryStore store{root.path() + "/registry.txt"};
    WindowLog windows;
    StepProbe step;
    UUII::CUUIWinThread* ui = nullptr;
    FwThread* machineThread = nullptr;
    std::unique_ptr<MachinePointing> pointing;
    // Owned by the UI thread, used by the test only through it.
    CWinMsgAdapter* adapter = nullptr;
    KitRecorder* recorder = nullptr;
};

} // namespace uuiwinadaptertest

using namespace uuiwinadaptertest;

TEST_F(DesktopWindow, OpensWithTheWindowManagersSizeAtTheStoredCornerAndShowsTheScreen)
{
    UUIWin32::CWindowPosition(store).save(-40, 60);
    startWindow();
    {
        std::lock_guard lock(windows.mutex);
        EXPECT_EQ(windows.opened, 1);
        EXPECT_EQ(windows.options.width, 480);
        EXPECT_EQ(windows.options.height, 272);
        EXPECT_EQ(windows.options.title, "UUIWin");
        EXPECT_EQ(windows.options.x, 0) << "a negative corner is raised to 0";
        EXPECT_EQ(windows.options.y, 60);
        ASSERT_FALSE(windows.shown.empty());
        EXPECT_EQ(windows.shown.front().width, 480);
        EXPECT_EQ(windows.shown.front().height, 272);
        windows.shown.clear();
    }
    // A 10 x 10 area drawn at (100, 50) is shown there, and nothing else.
    paint(GkRectangle(100, 50, 109, 59), 0x00FF0000);
    {
        std::lock_guard lock(windows.mutex);
        ASSERT_EQ(windows.shown.size(), 1U);
        EXPECT_EQ(windows.shown[0].left, 100);
        EXPECT_EQ(windows.shown[0].top, 50);
        EXPECT_EQ(windows.shown[0].width, 10);
        EXPECT_EQ(windows.shown[0].height, 10);
    }
    bool rows = false;
    ASSERT_TRUE(runOn(ui, [&] { rows = adapter->getScreen()->Height() == 273; }));
    EXPECT_TRUE(rows) << "the screen is one row taller than the client area";

    // A window that lost its contents gets the whole screen again.
    {
        std::lock_guard lock(windows.mutex);
        windows.shown.clear();
    }
    fromWindow(mouse(WindowEvent::Kind::expose, 0, 0));
    ASSERT_TRUE(flush(ui));
    {
        std::lock_guard lock(windows.mutex);
        ASSERT_EQ(windows.shown.size(), 1U);
        EXPECT_EQ(windows.shown[0].width, 480);
        EXPECT_EQ(windows.shown[0].height, 272);
    }

    // Moving the window stores its corner at once.
    fromWindow(mouse(WindowEvent::Kind::move, 300, 200));
    ASSERT_TRUE(flush(ui));
    std::int32_t x = 0;
    std::int32_t y = 0;
    UUIWin32::CWindowPosition(store).load(x, y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
}

TEST_F(DesktopWindow, WithoutADisplayTheKitRunsWithoutAWindowAndOneWarning)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    startWindow(&openNothing);
    const std::string traced = capture.text();
    EXPECT_NE(traced.find("UUIWin32/Warning/Default> The machine screen is shown in no window: no display"),
              std::string::npos)
        << traced;
    // The kit is there all the same: a copy of the screen works.
    EXPECT_EQ(runCopyCommand(""), "ok");
}

TEST_F(DesktopWindow, MousePressesReachTheMachineOnlyOnceDeliveryIsReleasedAndComeBackAsKitPointerMessages)
{
    MSGI::IMsgChannel::holdAtFrameworkStart();
    startWindow();
    fromWindow(mouse(WindowEvent::Kind::mouseButton, 100, 50, true));
    fromWindow(mouse(WindowEvent::Kind::mouseMove, 120, 60));
    fromWindow(mouse(WindowEvent::Kind::mouseButton, 120, 60, false));
    ASSERT_TRUE(drain(ui));
    MSGI::IMsgChannel::releaseHeldMessages();
    ASSERT_TRUE(drain(machineThread));
    EXPECT_TRUE(pointing->got().empty()) << "nothing was sent before the release";
    EXPECT_TRUE(recorder->seen().empty());

    fromWindow(mouse(WindowEvent::Kind::mouseButton, 100, 50, true));
    fromWindow(mouse(WindowEvent::Kind::mouseMove, 110, 55));
    fromWindow(mouse(WindowEvent::Kind::mouseMove, 110, 55)); // the same point: nothing
    fromWindow(mouse(WindowEvent::Kind::mouseButton, 110, 55, false));
    WindowEvent right = mouse(WindowEvent::Kind::mouseButton, 110, 55, true);
    right.button = WindowEvent::kRight;
    fromWindow(right);
    ASSERT_TRUE(machineGot(3));
    ASSERT_TRUE(drain(ui));
    using Got = MachinePointing::Got;
    EXPECT_EQ(pointing->got(), (std::vector<Got>{{1, 1, 100, 50}, {2, 1, 110, 55}, {0, 1, 110, 55}}));

    // The kit gets them as pointer messages: press 10, move 9, release 11 (the kit itself sends
    // the releasing thing a move to the point first).
    ASSERT_TRUE(recorderSaw(3));
    const std::vector<Seen> seen = recorder->seen();
    ASSERT_GE(seen.size(), 3U);
    EXPECT_EQ(seen.front().type, GkMessage::kPointerDown);
    EXPECT_EQ(seen.front().x, 100);
    EXPECT_EQ(seen.front().y, 50);
    EXPECT_EQ(seen.front().data, 1);
    EXPECT_EQ(seen.back().type, GkMessage::kPointerUp);
    EXPECT_EQ(seen.back().x, 110);
    EXPECT_EQ(seen.back().data, 0);
    std::vector<std::uint16_t> types = recorder->types();
    EXPECT_NE(std::find(types.begin(), types.end(), GkMessage::kPointerMove), types.end());
}

TEST_F(DesktopWindow, PointingMessagesOfAnySenderBecomeKitPointerMessages)
{
    startWindow();
    auto sender = std::make_unique<CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender>();
    ASSERT_TRUE(runOn(machineThread, [&] {
        sender->send(CMsgPDCPointingStateChanged::kPressed, 1, 240, 136);
        sender->send(CMsgPDCPointingStateChanged::kReleased, 1, 240, 136);
        sender->send(7, 1, 240, 136); // not an action of the device: ignored
    }));
    ASSERT_TRUE(recorderSaw(2));
    ASSERT_TRUE(drain(ui));
    const std::vector<std::uint16_t> types = recorder->types();
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), GkMessage::kPointerDown);
    EXPECT_EQ(types.back(), GkMessage::kPointerUp);
    EXPECT_EQ(std::count(types.begin(), types.end(), GkMessage::kPointerDown), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), GkMessage::kPointerUp), 1);
    ASSERT_TRUE(runOn(machineThread, [&] { sender.reset(); }));
}

TEST_F(DesktopWindow, CtrlCCopiesTheScreenParentToThePngAndTheClipboardKeysBecomeKitMessages)
{
    startWindow();
    paint(GkRectangle(0, 0, 479, 272), 0x00336699);
    paint(GkRectangle(100, 50, 109, 59), 0x00FF0000);
    const std::string png = root.workPath("screen.png");

    const std::uint16_t ctrl = platform::kModCtrl;
    fromWindow(key(WindowEvent::Kind::keyDown, 17, ctrl));
    fromWindow(key(WindowEvent::Kind::keyDown, 67, ctrl));
    fromWindow(key(WindowEvent::Kind::text, 0, ctrl, 3));
    fromWindow(key(WindowEvent::Kind::keyUp, 67, ctrl));
    ASSERT_TRUE(recorderSaw(3));
    ASSERT_TRUE(drain(ui));
    EXPECT_EQ(recorder->types(), (std::vector<std::uint16_t>{32, UUIWin32::kMsgCopy, 33}));

    gktest::Picture written;
    ASSERT_TRUE(gktest::readPng(png, written));
    gktest::Picture shown;
    ASSERT_TRUE(runOn(ui, [&] { shown = gktest::DisplayPicture(*adapter->getScreen()); }));
    ASSERT_EQ(written.width, 480);
    ASSERT_EQ(written.height, 272);
    for (int y = 0; y < written.height; ++y) {
        for (int x = 0; x < written.width; ++x) {
            ASSERT_EQ(written.At(x, y), shown.At(x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(written.At(105, 55), 0x00FF0000U);
    EXPECT_EQ(written.At(0, 271), 0x00336699U);

    // The simulation window's copy action writes the same file, as the screen then shows.
    std::filesystem::remove(png);
    paint(GkRectangle(200, 100, 209, 109), 0x0000FF00);
    ASSERT_TRUE(runOn(ui, [] {
        UICSim::CUISimWin::CActionCopyScreenToClipboard copy;
        copy.execute(0.0f);
    }));
    gktest::Picture copied;
    ASSERT_TRUE(gktest::readPng(png, copied));
    ASSERT_EQ(copied.width, 480);
    ASSERT_EQ(copied.height, 272);
    EXPECT_EQ(copied.At(205, 105), 0x0000FF00U);
    EXPECT_EQ(copied.At(105, 55), 0x00FF0000U);

    // Ctrl+Insert copies for the kit only; Shift+Insert pastes.
    std::filesystem::remove(png);
    recorder->clear();
    fromWindow(key(WindowEvent::Kind::keyDown, 45, ctrl));
    fromWindow(key(WindowEvent::Kind::keyDown, 45, platform::kModShift));
    ASSERT_TRUE(recorderSaw(2));
    EXPECT_EQ(recorder->types(), (std::vector<std::uint16_t>{UUIWin32::kMsgCopy, UUIWin32::kMsgPaste}));
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST_F(DesktopWindow, WheelZoomsAndGesturesBecomeKitMessagesOrPointingOnceDeliveryIsReleased)
{
    MSGI::IMsgChannel::holdAtFrameworkStart();
    startWindow();
    WindowEvent wheel = mouse(WindowEvent::Kind::wheel, 200, 100);
    wheel.wheelDelta = 1;
    fromWindow(wheel);
    wheel.wheelDelta = -1;
    fromWindow(wheel);
    WindowEvent gesture;
    gesture.kind = WindowEvent::Kind::gesture;
    gesture.gesture.id = platform::GestureRecord::kTwoFingerTap;
    fromWindow(gesture); // before the release: dropped
    ASSERT_TRUE(recorderSaw(2));
    ASSERT_TRUE(drain(ui));
    std::vector<Seen> seen = recorder->seen();
    ASSERT_EQ(seen.size(), 2U) << "the wheel works before the release, gestures do not";
    EXPECT_EQ(seen[0].type, UUIWin32::kMsgZoomUpdate);
    EXPECT_FLOAT_EQ(seen[0].factor, 1.2F);
    EXPECT_EQ(seen[0].x, 200);
    EXPECT_FLOAT_EQ(seen[1].factor, 0.8F);

    MSGI::IMsgChannel::releaseHeldMessages();
    recorder->clear();
    gesture.gesture.id = platform::GestureRecord::kRotate;
    gesture.gesture.flags = platform::GestureRecord::kBegin;
    gesture.gesture.argument = 32767;
    fromWindow(gesture);
    gesture.gesture.flags = 0;
    gesture.gesture.argument = 40000;
    fromWindow(gesture);
    // One finger: press, move, release of the pointing device.
    gesture.gesture.id = platform::GestureRecord::kPan;
    gesture.gesture.argument = 0;
    for (const auto& [flags, x] : {std::pair{platform::GestureRecord::kBegin, 30}, std::pair{0U, 40},
                                   std::pair{platform::GestureRecord::kEnd, 40}}) {
        gesture.gesture.flags = flags;
        gesture.gesture.x = x;
        gesture.gesture.y = 20;
        fromWindow(gesture);
    }
    ASSERT_TRUE(machineGot(3));
    using Got = MachinePointing::Got;
    EXPECT_EQ(pointing->got(), (std::vector<Got>{{1, 1, 30, 20}, {2, 1, 40, 20}, {0, 1, 40, 20}}));
    ASSERT_TRUE(recorderSaw(2));
    seen = recorder->seen();
    EXPECT_EQ(seen[0].type, UUIWin32::kMsgRotateBegin);
    EXPECT_EQ(seen[1].type, UUIWin32::kMsgRotateUpdate);
    EXPECT_EQ(seen[1].factor, 0.0F) << "the first update after the begin";
}

TEST_F(DesktopWindow, TheCopyCommandWritesAPlainNameInTheWorkFolderWhileAWindowLoopRuns)
{
    EXPECT_EQ(runCopyCommand("<FileName>early.png</FileName>"), "failed") << "no window loop yet";
    startWindow();
    paint(GkRectangle(0, 0, 479, 272), 0x00102030);
    EXPECT_EQ(runCopyCommand("<FileName>shot.png</FileName>"), "ok");
    gktest::Picture written;
    ASSERT_TRUE(gktest::readPng(root.workPath("shot.png"), written));
    EXPECT_EQ(written.width, 480);
    EXPECT_EQ(written.height, 272);
    EXPECT_EQ(written.At(479, 271), 0x00102030U);
    EXPECT_EQ(runCopyCommand(""), "ok");
    EXPECT_TRUE(std::filesystem::exists(root.workPath("screen.png")));

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    for (const char* name : {"../outside.png", "sub/x.png", "sub\\x.png", "..", "a..b.png"}) {
        EXPECT_EQ(runCopyCommand(std::string("<FileName>") + name + "</FileName>"), "failed") << name;
        EXPECT_NE(capture.text().find(std::string("FileName \"") + name + "\" is refused"), std::string::npos)
            << capture.text();
    }
    EXPECT_FALSE(std::filesystem::exists(root.path() + "/outside.png"));

    endWindow();
    EXPECT_EQ(runCopyCommand(""), "failed") << "the window loop has ended";
}

TEST_F(DesktopWindow, ClosingTheWindowEndsTheKitLoopAndTheAdapter)
{
    startWindow();
    fromWindow(mouse(WindowEvent::Kind::close, 0, 0));
    EXPECT_TRUE(adapterGone());
    EXPECT_TRUE(windows.closed.load());
    // The thread goes on serving its events without a window.
    EXPECT_TRUE(flush(ui));
}

// In the program the close button ends the program in order, which closes the window with the rest
// of the UI: the adapter asks once, however often the button is clicked, and keeps its window.
TEST_F(DesktopWindow, ClosingTheWindowAsksTheProgramToEndOnceAndKeepsTheWindowUntilThen)
{
    std::atomic<int> requests{0};
    const platform::EndRequestHandler before = platform::installEndRequestHandler([&requests] { ++requests; });
    startWindow();
    fromWindow(mouse(WindowEvent::Kind::close, 0, 0));
    fromWindow(mouse(WindowEvent::Kind::close, 0, 0));
    EXPECT_TRUE(flush(ui));
    EXPECT_EQ(requests.load(), 1);
    EXPECT_FALSE(windows.closed.load());
    bool open = false;
    ASSERT_TRUE(runOn(ui, [&] { open = adapter->hasWindow(); }));
    EXPECT_TRUE(open);
    platform::installEndRequestHandler(before);
}

// The whole road on real threads: the UI thread draws, the video thread shows it in an offscreen
// window, a machine thread sends pointing messages that reach the kit.
TEST_F(DesktopWindow, TheKitsScreenReachesTheOffscreenWindowOfTheVideoThread)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    startWindow(&openReal);
    ::unsetenv("SDL_VIDEODRIVER");
    bool open = false;
    ASSERT_TRUE(runOn(ui, [&] { open = adapter->hasWindow(); }));
    ASSERT_TRUE(open) << "SDL's offscreen driver opens the window";
    paint(GkRectangle(0, 0, 479, 272), 0x00000000);
    paint(GkRectangle(100, 50, 109, 59), 0x00FF0000);
    std::vector<std::uint32_t> shown;
    bool read = false;
    ASSERT_TRUE(runOn(ui, [&] { read = g_realWindow.load()->window().readBack(shown); }));
    ASSERT_TRUE(read);
    ASSERT_EQ(shown.size(), 480U * 272U);
    EXPECT_EQ(shown[55 * 480 + 105] & 0x00FFFFFF, 0x00FF0000U);
    EXPECT_EQ(shown[49 * 480 + 105] & 0x00FFFFFF, 0U);
    EXPECT_EQ(shown[55 * 480 + 110] & 0x00FFFFFF, 0U);
    // The screen parent's PNG is what the window shows; the window took the frames straight from
    // the drawing surface, the screen's own display copy was left alone.
    bool copied = false;
    bool ownCopyUntouched = false;
    ASSERT_TRUE(runOn(ui, [&] {
        copied = adapter->copyScreenToFile("real.png");
        ownCopyUntouched = adapter->getScreen()->DisplayPixels()[55 * 480 + 105] == 0U;
    }));
    ASSERT_TRUE(copied);
    EXPECT_TRUE(ownCopyUntouched) << "each frame is copied once, into the window's display copy";
    gktest::Picture written;
    ASSERT_TRUE(gktest::readPng(root.workPath("real.png"), written));
    ASSERT_EQ(written.width, 480);
    ASSERT_EQ(written.height, 272);
    for (int y = 0; y < 272; ++y) {
        for (int x = 0; x < 480; ++x) {
            ASSERT_EQ(written.At(x, y), shown[static_cast<std::size_t>(y) * 480 + x] & 0x00FFFFFF) << x << ", " << y;
        }
    }

    auto sender = std::make_unique<CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender>();
    ASSERT_TRUE(runOn(machineThread, [&] {
        sender->send(CMsgPDCPointingStateChanged::kPressed, 1, 105, 55);
        sender->send(CMsgPDCPointingStateChanged::kReleased, 1, 105, 55);
    }));
    ASSERT_TRUE(recorderSaw(2));
    const std::vector<std::uint16_t> types = recorder->types();
    EXPECT_EQ(types.front(), GkMessage::kPointerDown);
    ASSERT_TRUE(runOn(machineThread, [&] { sender.reset(); }));
    endWindow();
    g_realWindow.store(nullptr);
}

// The screen's display level (the contrast the main application sets on the UI thread) changes
// what the video thread shows, each channel toward mid-grey; the PNG copy keeps the pixels drawn.
TEST_F(DesktopWindow, TheDisplayLevelChangesWhatTheWindowShowsButNotThePngCopy)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    startWindow(&openReal);
    ::unsetenv("SDL_VIDEODRIVER");
    bool open = false;
    ASSERT_TRUE(runOn(ui, [&] { open = adapter->hasWindow(); }));
    ASSERT_TRUE(open) << "SDL's offscreen driver opens the window";
    paint(GkRectangle(0, 0, 479, 272), 0x00000000);
    paint(GkRectangle(100, 50, 109, 59), 0x00FF0000);
    struct Case {
        std::int32_t level;
        std::uint32_t red, black; // as shown
    };
    const Case cases[] = {{50, 0x00BF4040u, 0x00404040u},
                          {0, 0x00808080u, 0x00808080u},
                          {200, 0x00FF0000u, 0x00000000u},
                          {100, 0x00FF0000u, 0x00000000u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::vector<std::uint32_t> shown;
        bool read = false;
        bool copied = false;
        ASSERT_TRUE(runOn(ui, [&] {
            adapter->getScreen()->SetDisplayLevel(c.level);
            read = g_realWindow.load()->window().readBack(shown);
            copied = adapter->copyScreenToFile("level.png");
        }));
        ASSERT_TRUE(read);
        ASSERT_EQ(shown.size(), 480U * 272U);
        EXPECT_EQ(shown[55 * 480 + 105], c.red);
        EXPECT_EQ(shown[10 * 480 + 10], c.black);
        ASSERT_TRUE(copied);
        gktest::Picture written;
        ASSERT_TRUE(gktest::readPng(root.workPath("level.png"), written));
        EXPECT_EQ(written.At(105, 55), 0x00FF0000U);
        EXPECT_EQ(written.At(10, 10), 0U);
    }
    endWindow();
    g_realWindow.store(nullptr);
}

// The manager moves the window through the life cycle on the UI thread: the initialise step is
// confirmed once the kit's loop runs, prepare-terminate at once, terminate ends the loop; a
// prepare-terminate without a window loop is confirmed too, so that the system's termination ends.
TEST_F(DesktopWindow, TheManagersStepsStartAndEndTheWindowLoop)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    UUIWin32::CUUIWin32MGR manager;
    EXPECT_TRUE(manager.usesWinThread());
    EXPECT_TRUE(manager.isThreadShareable());
    EXPECT_EQ(manager.getDefaultPriority(), 29U);
    ASSERT_TRUE(
        runOn(ui, [&] { manager.doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step))); }));
    ASSERT_TRUE(kvdtest::waitUntil([&] { return step.done.load(); }));
    ::unsetenv("SDL_VIDEODRIVER");
    bool open = false;
    ASSERT_TRUE(
        runOn(ui, [&] { open = CWinMsgAdapter::current() != nullptr && CWinMsgAdapter::current()->hasWindow(); }));
    EXPECT_TRUE(open);

    uuiwinadaptertest::StepProbe prepare;
    ASSERT_TRUE(runOn(
        ui, [&] { manager.doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&prepare))); }));
    ASSERT_TRUE(kvdtest::waitUntil([&] { return prepare.done.load(); }));
    ASSERT_TRUE(runOn(ui, [&] { manager.doTerminate(); }));
    EXPECT_TRUE(adapterGone());

    uuiwinadaptertest::StepProbe late;
    ASSERT_TRUE(runOn(
        ui, [&] { manager.doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&late))); }));
    // No window loop any more (as after a closed window, or a start that failed before the
    // initialise step): nothing to prepare, and the termination goes on.
    EXPECT_TRUE(kvdtest::waitUntil([&] { return late.done.load(); }));
    EXPECT_FALSE(late.failed.load());
}
