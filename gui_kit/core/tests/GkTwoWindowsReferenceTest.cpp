// The kit as a whole on a headless session: two overlapping framed windows with children on a
// desktop, driven by the pointer and key messages the platform adapter pushes, drawn by the
// presentation manager's message loop, and compared with a reference picture.
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkReference.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint32_t kDesktopBlue = 0x00204060;
constexpr std::uint32_t kBodyGrey = 0x00E0E0E0;
constexpr std::uint32_t kPanelSand = 0x00D8C8A0;
constexpr std::uint32_t kKeyPanelRed = 0x00C03030;
constexpr std::uint32_t kKeyPanelGreen = 0x0030C030;
constexpr std::uint32_t kWindowFrameBlack = 0x00000000;
constexpr std::int16_t kGreenKey = 'G';

// A thing that paints its standard border, filled with colour slot 0, and its caption in the
// built-in 13-row font, under its children.
class ReferencePanel : public GkThing {
public:
    ReferencePanel(const GkRectangle& rect, std::uint16_t id, std::uint16_t style, std::uint32_t colour,
                   const char* caption = nullptr)
        : GkThing(rect, id, style), m_caption(caption)
    {
        m_colours[0] = colour;
    }

    void Draw() override
    {
        if (!HasStatus(kVisible)) {
            return;
        }
        BeginDraw();
        StandardBorder(m_colours[0]);
        if (m_caption != nullptr) {
            const GkRectangle inside = ClientRect();
            DrawTextAtPoint(
                GkPosition(static_cast<std::int16_t>(inside.left + 4), static_cast<std::int16_t>(inside.top + 3)),
                m_caption, GkDrawColor(kWindowFrameBlack, kWindowFrameBlack, 0), GkBuiltInFont13(), -1);
        }
        DrawChildren();
        EndDraw();
    }

private:
    const char* m_caption;
};

// A panel that turns green on the key G: the colour only invalidates, the next draw message
// shows it.
class ReferenceKeyPanel : public ReferencePanel {
public:
    using ReferencePanel::ReferencePanel;

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type == GkMessage::kKeyDown && message.data == kGreenKey) {
            ++keys;
            SetColor(0, kKeyPanelGreen);
            return 0;
        }
        return ReferencePanel::Message(message);
    }

    int keys = 0;
};

GkMessage ReferencePointer(std::uint16_t type, std::int16_t x, std::int16_t y)
{
    GkMessage pointer(type);
    pointer.x = x;
    pointer.y = y;
    return pointer;
}

TEST(GkTwoWindowsReference, PointerDragAndKeyThroughTheMessageLoop)
{
    const gktest::KitSession session;
    GkPresentationManager& manager = session.Manager();

    auto* desktop = new ReferencePanel(GkRectangle(0, 0, 479, 271), 1, GkThing::kFrameNone, kDesktopBlue);
    desktop->RemoveStatus(GkThing::kAcceptsPointer | GkThing::kSelectable);
    manager.Add(desktop, false);

    // The back window: a raised frame, a body and two panels.
    auto* back = new GkWindow(GkRectangle(20, 20, 259, 179), GkThing::kFrameRaised);
    manager.Add(back, false);
    const GkRectangle backClient = back->ClientRect();
    auto* backBody = new ReferencePanel(backClient, 10, GkThing::kFrameNone, kBodyGrey);
    back->Add(backBody, false);
    backBody->Add(
        new ReferencePanel(GkRectangle(40, 40, 139, 79), 11, GkThing::kFrameRaised, kPanelSand, "Back & forth"), false);
    backBody->Add(new ReferencePanel(GkRectangle(40, 100, 219, 159), 12, GkThing::kFrameRecessed, kPanelSand), false);

    // The front window: a thick frame (movable and sizable), a body and the panel that takes keys.
    auto* front = new GkWindow(GkRectangle(160, 90, 419, 239), GkThing::kFrameThick);
    manager.Add(front, false);
    auto* frontBody = new ReferencePanel(front->ClientRect(), 20, GkThing::kFrameNone, kBodyGrey);
    front->Add(frontBody, false);
    auto* keyPanel =
        new ReferenceKeyPanel(GkRectangle(200, 120, 299, 179), 21, GkThing::kFrameThin, kKeyPanelRed, "Key G: \x80 5");
    frontBody->Add(keyPanel, false);
    frontBody->Add(new ReferencePanel(GkRectangle(320, 120, 389, 209), 22, GkThing::kFrameRaised, kPanelSand), false);
    manager.MoveFocusTo(keyPanel);

    // As the platform adapter pushes them: the first paint request of the window, which covers
    // the whole screen; a drag of the front window's bottom-right border 30 pixels left and 20
    // up; the key G; and a paint request again.
    session.Screen().Invalidate(manager.RealRect());
    GkMessageQueue& queue = session.Queue();
    queue.Push(GkMessage(&manager, GkMessage::kDraw));
    queue.Push(ReferencePointer(GkMessage::kPointerDown, 418, 238));
    queue.Push(ReferencePointer(GkMessage::kPointerMove, 400, 225));
    queue.Push(ReferencePointer(GkMessage::kPointerMove, 388, 218));
    queue.Push(ReferencePointer(GkMessage::kPointerUp, 388, 218));
    GkMessage key(GkMessage::kKeyDown);
    key.data = kGreenKey;
    queue.Push(key);
    queue.Push(GkMessage(&manager, GkMessage::kDraw));

    // The empty queue answers the terminate message, which ends the loop.
    EXPECT_EQ(manager.Execute(), GkMessage::kTerminate);

    EXPECT_EQ(front->RealRect(), GkRectangle(160, 90, 389, 219));
    EXPECT_EQ(keyPanel->keys, 1);
    const gktest::Picture shown = session.Shown();
    // The desktop where the front window was before the drag.
    EXPECT_EQ(shown.At(410, 230), kDesktopBlue);
    // The front window's black outer edge at its new right side.
    EXPECT_EQ(shown.At(389, 150), kWindowFrameBlack);
    // The key panel's inside, turned green, and the back window's panel beside the front window.
    EXPECT_EQ(shown.At(250, 150), kKeyPanelGreen);
    EXPECT_EQ(shown.At(90, 60), kPanelSand);
    // No inverted outline of the drag's first step (right side at x 401) is left behind.
    EXPECT_EQ(shown.At(401, 150), kDesktopBlue);
    EXPECT_EQ(shown.At(401, 151), kDesktopBlue);
    EXPECT_TRUE(gktest::MatchesReference(shown, "gui_kit/core/tests/reference/two_windows.png"));
}

} // namespace
