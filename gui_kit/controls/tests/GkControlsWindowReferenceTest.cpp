// The kit's controls together on a headless session, as the developer test window uses them: a
// window holding a group frame with three caption buttons, a text label, an edit field and an
// image button whose picture came from a PNG file through the PNG converter. Scripted keys edit
// the field, a click on the image button reaches the window as its click signal, a popup menu
// opened over the window is walked with the arrow keys and carries out a command, and the screen
// is compared with a reference picture.
#include "gui_kit/controls/GkCaptionButton.h"
#include "gui_kit/controls/GkEditField.h"
#include "gui_kit/controls/GkGroupFrame.h"
#include "gui_kit/controls/GkImageButton.h"
#include "gui_kit/controls/GkMenuItemRecord.h"
#include "gui_kit/controls/GkPopupMenu.h"
#include "gui_kit/controls/GkPopupMenuItem.h"
#include "gui_kit/controls/GkTextLabel.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/image/GkPngConverter.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkReference.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "gui_kit/testsupport/GkPngFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kWinStartId = 31;
constexpr std::uint16_t kWinStopId = 32;
constexpr std::uint16_t kWinResetId = 33;
constexpr std::uint16_t kWinLabelId = 34;
constexpr std::uint16_t kWinFieldId = 35;
constexpr std::uint16_t kWinArrowId = 36;
constexpr std::uint16_t kWinMenuRunId = 41;
constexpr std::uint16_t kWinMenuStepId = 42;
constexpr std::uint16_t kWinMenuHaltId = 43;
constexpr std::uint8_t kWinClickSignal = 8;
// Recessed frame, editable, its own copy of the text, enabled.
constexpr std::uint16_t kWinFieldStyle = 0xA108;

constexpr std::uint32_t kWinDesktopTeal = 0x00306070;
constexpr std::uint32_t kWinArrowRed = 0x00C02020;
constexpr std::uint32_t kWinArrowYellow = 0x00F0D020;

// The window of the test: it records the signals its children and its menu send it.
class WindowOfSignals : public GkWindow {
public:
    struct Signal {
        std::uint16_t id;
        std::uint8_t number;
    };

    WindowOfSignals(const GkRectangle& rect, std::uint16_t style) : GkWindow(rect, style) {}

    // The frame with its body filled, under the children.
    void Draw() override
    {
        if (!HasStatus(kVisible)) {
            return;
        }
        BeginDraw();
        DrawFrame(true);
        DrawChildren();
        EndDraw();
    }

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type >= GkMessage::kSignalBase) {
            const int code = message.type - GkMessage::kSignalBase;
            signals.push_back({static_cast<std::uint16_t>(code / 16), static_cast<std::uint8_t>(code % 16)});
            return 0;
        }
        return GkWindow::Message(message);
    }

    bool Got(std::uint16_t id, std::uint8_t number) const
    {
        for (const Signal& signal : signals) {
            if (signal.id == id && signal.number == number) {
                return true;
            }
        }
        return false;
    }

    std::vector<Signal> signals;
};

// A frameless desktop in one colour under the window.
class WindowDesktop : public GkThing {
public:
    WindowDesktop() : GkThing(GkRectangle(0, 0, 479, 271), 1, kFrameNone)
    {
        RemoveStatus(kAcceptsPointer | kSelectable);
    }

    void Draw() override
    {
        BeginDraw();
        DrawRectangle(m_rect, GkDrawColor(kWinDesktopTeal, kWinDesktopTeal, GkDrawColor::kFill), 0);
        DrawChildren();
        EndDraw();
    }
};

// A 16 x 16 RGBA picture of a red arrow pointing right on yellow, written as a PNG file by
// libpng; the arrow's tip is half transparent.
std::vector<std::uint8_t> WindowArrowPng()
{
    gktest::PngLayout layout;
    layout.width = 16;
    layout.height = 16;
    layout.colourType = 6;
    layout.bitDepth = 8;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int fromMiddle = y < 8 ? 7 - y : y - 8;
            const bool arrow = x >= 3 && x <= 12 - fromMiddle;
            const std::uint32_t colour = arrow ? kWinArrowRed : kWinArrowYellow;
            layout.samples.push_back(static_cast<std::uint16_t>((colour >> 16) & 0xFF));
            layout.samples.push_back(static_cast<std::uint16_t>((colour >> 8) & 0xFF));
            layout.samples.push_back(static_cast<std::uint16_t>(colour & 0xFF));
            layout.samples.push_back(arrow && x == 12 - fromMiddle ? 128 : 255);
        }
    }
    return gktest::writePngFile(layout);
}

// The PNG file that the data callback feeds to the converter, and how far it has been fed.
struct WindowPngFeed {
    std::vector<std::uint8_t> bytes;
    std::size_t fed = 0;
};
WindowPngFeed g_windowPngFeed;

int FeedWindowPng(std::uint16_t, std::uint16_t state, GkImageConverter* converter)
{
    if ((state & GkImageConverter::kMoreData) == 0 || g_windowPngFeed.fed == g_windowPngFeed.bytes.size()) {
        return 0;
    }
    g_windowPngFeed.fed += converter->PutData(g_windowPngFeed.bytes.data() + g_windowPngFeed.fed,
                                              g_windowPngFeed.bytes.size() - g_windowPngFeed.fed);
    return 1;
}

// The arrow as a 32-bit kit bitmap; the caller releases it with GkScreen::DestroyBitmap.
GkBitmap* WindowArrowBitmap()
{
    g_windowPngFeed = WindowPngFeed{WindowArrowPng(), 0};
    GkPngConverter converter(7);
    converter.SetOutputFormat(nullptr, GkImageConverter::kColourCode32, false);
    converter.SetDataCallback(&FeedWindowPng);
    if (converter.DecodeImages(1) != 1) {
        return nullptr;
    }
    converter.ConvertImages();
    return converter.GetImage(0);
}

// Run / Step / separator / Halt, written from the top down: a menu lists its records from the
// last to the first.
const GkMenuItemRecord kWinRunMenu[] = {
    {"Halt", kWinMenuHaltId, GkMenuItemRecord::kEnabled, nullptr},
    {"", 0, GkMenuItemRecord::kSeparator, nullptr},
    {"Step", kWinMenuStepId, GkMenuItemRecord::kEnabled, nullptr},
    {"Run", kWinMenuRunId, GkMenuItemRecord::kEnabled, nullptr},
    {nullptr, 0, 0, nullptr},
};

class ControlsWindowReference : public ::testing::Test {
protected:
    void Push(const GkMessage& message) { session.Queue().Push(message); }

    void Key(std::int16_t code)
    {
        GkMessage key(GkMessage::kKeyDown);
        key.data = code;
        Push(key);
    }

    void Typed(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) {
            Key(static_cast<std::int16_t>(static_cast<unsigned char>(*c)));
        }
    }

    void Click(const GkThing& thing)
    {
        const GkRectangle& r = thing.RealRect();
        for (const std::uint16_t type : {GkMessage::kPointerDown, GkMessage::kPointerUp}) {
            GkMessage pointer(type);
            pointer.x = static_cast<std::int16_t>((r.left + r.right) / 2);
            pointer.y = static_cast<std::int16_t>((r.top + r.bottom) / 2);
            Push(pointer);
        }
    }

    // Runs the kit's message loop until the queue is empty.
    void Run() { ASSERT_EQ(session.Manager().Execute(), GkMessage::kTerminate); }

    gktest::KitSession session;
};

TEST_F(ControlsWindowReference, KeysEditTheFieldAClickAndAMenuCommandReachTheWindow)
{
    GkPresentationManager& manager = session.Manager();
    manager.Add(new WindowDesktop(), false);

    auto* window = new WindowOfSignals(GkRectangle(30, 20, 449, 251), GkThing::kFrameRaised);
    manager.Add(window, false);
    const GkRectangle client = window->ClientRect();
    const auto at = [&client](int left, int top, int right, int bottom) {
        return GkRectangle(static_cast<std::int16_t>(client.left + left), static_cast<std::int16_t>(client.top + top),
                           static_cast<std::int16_t>(client.left + right),
                           static_cast<std::int16_t>(client.top + bottom));
    };

    auto* group = new GkGroupFrame(at(10, 8, 200, 130), "Run mode", GkGroupFrame::kEnabled);
    window->Add(group, false);
    auto* start = new GkCaptionButton(at(22, 30, 188, 55), "Start", kWinStartId, GkPushButton::kEnabled);
    auto* stop = new GkCaptionButton(at(22, 62, 188, 87), "Stop", kWinStopId, GkPushButton::kEnabled);
    auto* reset = new GkCaptionButton(at(22, 94, 188, 119), "Reset", kWinResetId, GkPushButton::kEnabled);
    for (GkCaptionButton* button : {start, stop, reset}) {
        group->Add(button, false);
    }

    window->Add(new GkTextLabel(at(220, 8, 400, 30), "Parameter value", kWinLabelId, GkTextLabel::kEnabled), false);
    auto* field = new GkEditField(at(220, 40, 400, 64), "", kWinFieldId, kWinFieldStyle, 20);
    window->Add(field, false);

    // Released after the window that shows it.
    struct BitmapRelease {
        L32Screen& screen;
        GkBitmap* bitmap;
        ~BitmapRelease() { screen.DestroyBitmap(bitmap); }
    };
    GkBitmap* arrow = WindowArrowBitmap();
    const BitmapRelease release{session.Screen(), arrow};
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(arrow->width, 16);
    ASSERT_EQ(arrow->height, 16);
    auto* arrowButton = new GkImageButton(at(220, 80, 251, 107), arrow, kWinArrowId, GkPushButton::kEnabled);
    window->Add(arrowButton, false);

    // The first paint of the window, then the operator's input as the platform adapter pushes it.
    session.Screen().Invalidate(manager.RealRect());
    Push(GkMessage(&manager, GkMessage::kDraw));
    Run();

    manager.MoveFocusTo(field);
    Typed("1250");
    Key(GkEditField::kKeyLeft);
    Key(GkEditField::kKeyBackspace); // 1250 -> 120, the caret before the 0
    Typed("7");                      // 1270
    Key(GkEditField::kKeyEnd);
    Typed(" rpm");
    Run();
    EXPECT_STREQ(field->GetText(), "1270 rpm");

    Click(*arrowButton);
    Run();
    EXPECT_TRUE(window->Got(kWinArrowId, kWinClickSignal));

    // The popup menu over the window, taking the focus; Enter carries out the highlighted item.
    GkPopupMenu menu(kWinRunMenu, true);
    menu.SetOwner(window);
    GkRectangle place = menu.GetPreferredSize();
    place.MoveTo(300, 110);
    GkMessage resize(&menu, GkMessage::kResize);
    resize.rect = place;
    menu.Message(resize);
    manager.Add(&menu, true);
    Run();
    ASSERT_NE(menu.FindItem("Run"), nullptr);
    // Opened on Run: Down passes to Step, over the separator to Halt, wraps to Run, and on to
    // Step.
    for (int down = 0; down < 4; ++down) {
        Key(GkPopupMenu::kKeyDown);
    }
    Run();
    ASSERT_EQ(menu.FindHighlightedItem(), menu.FindItem("Step"));
    const gktest::Picture withMenu = session.Shown();
    Key(GkPopupMenu::kKeyEnter);
    Run();
    EXPECT_TRUE(window->Got(kWinMenuStepId, kWinClickSignal));
    EXPECT_FALSE(window->Got(kWinMenuRunId, kWinClickSignal));
    EXPECT_FALSE(window->Got(kWinMenuHaltId, kWinClickSignal));

    // The arrow of the PNG file on the button's face: its 88 opaque red pixels (the half-transparent tip mixes with the face).
    int red = 0;
    const GkRectangle face = arrowButton->RealRect();
    for (int y = face.top; y <= face.bottom; ++y) {
        for (int x = face.left; x <= face.right; ++x) {
            red += withMenu.At(x, y) == kWinArrowRed ? 1 : 0;
        }
    }
    EXPECT_EQ(red, 88);
    EXPECT_TRUE(gktest::MatchesReference(withMenu, "gui_kit/controls/tests/reference/controls_window.png"));

    manager.Remove(&menu, false);
    delete window;
}

} // namespace
