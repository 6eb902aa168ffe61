#pragma once
// What the controls' tests share: a headless kit session with a panel on which the controls lie,
// which paints its colour slot 0 and records the signals its children send, and helpers that
// push pointer and key messages as the platform adapter does and run the message loop.
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct GkFont;

namespace gktest {

// A frameless thing that fills itself with colour slot 0 under its children and keeps the
// signals that reach it, as (id, signal) pairs.
class SignalPanel : public GkThing {
public:
    struct Signal {
        std::uint16_t id;
        std::uint8_t signal;
    };

    SignalPanel(const GkRectangle& rect, std::uint32_t colour) : GkThing(rect, 1, kFrameNone)
    {
        m_colours[0] = colour;
        // The pointer reaches the children through it; the focus goes to the children only.
        RemoveStatus(kSelectable);
    }

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type >= GkMessage::kSignalBase) {
            const int code = message.type - GkMessage::kSignalBase;
            signals.push_back({static_cast<std::uint16_t>(code / 16), static_cast<std::uint8_t>(code % 16)});
            return 0;
        }
        return GkThing::Message(message);
    }

    void Draw() override
    {
        if (!HasStatus(kVisible)) {
            return;
        }
        BeginDraw();
        DrawRectangle(m_rect, GkDrawColor(m_colours[0], m_colours[0], GkDrawColor::kFill), 0);
        DrawChildren();
        EndDraw();
    }

    // The signals with this number.
    int Count(std::uint8_t signal) const
    {
        int count = 0;
        for (const Signal& sent : signals) {
            count += sent.signal == signal ? 1 : 0;
        }
        return count;
    }

    std::vector<Signal> signals;
};

// A thing that fills itself with a colour and draws a text at a given point over it, without
// fill: the reference that a control's text is compared with.
class TextProbe : public GkThing {
public:
    TextProbe(const GkRectangle& rect, std::uint32_t fill, const char* text, GkPosition at, std::uint32_t colour,
              const GkFont* font)
        : GkThing(rect, 2, kFrameNone), m_fill(fill), m_text(text), m_at(at), m_colour(colour), m_font(font)
    {
        RemoveStatus(kAcceptsPointer | kSelectable);
    }

    void Draw() override
    {
        BeginDraw();
        DrawRectangle(m_rect, GkDrawColor(m_fill, m_fill, GkDrawColor::kFill), 0);
        DrawTextAtPoint(m_at, m_text, GkDrawColor(m_colour, m_fill, 0), m_font, -1);
        EndDraw();
    }

private:
    std::uint32_t m_fill;
    const char* m_text;
    GkPosition m_at;
    std::uint32_t m_colour;
    const GkFont* m_font;
};

// The pixels of the colour inside the area are those of the area moved by (dx, dy), and there
// is at least one.
inline ::testing::AssertionResult SameInk(const Picture& picture, const GkRectangle& area, int dx, int dy,
                                          std::uint32_t colour)
{
    int ink = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const bool here = picture.At(x, y) == colour;
            if (here != (picture.At(x + dx, y + dy) == colour)) {
                return ::testing::AssertionFailure() << "differs at " << x << ", " << y;
            }
            ink += here ? 1 : 0;
        }
    }
    if (ink == 0) {
        return ::testing::AssertionFailure() << "no pixel of the colour";
    }
    return ::testing::AssertionSuccess();
}

// The pixels of the colour inside the area.
inline int CountInk(const Picture& picture, const GkRectangle& area, std::uint32_t colour)
{
    int ink = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            ink += picture.At(x, y) == colour ? 1 : 0;
        }
    }
    return ink;
}

// The session, with a panel over the whole screen as the manager's child.
class ControlsSession {
public:
    static constexpr std::uint32_t kPanelColour = 0x00306090;

    ControlsSession() : panel(new SignalPanel(GkRectangle(0, 0, 479, 271), kPanelColour))
    {
        session.Manager().Add(panel, false);
    }

    // Puts the control on the panel (shown) and paints the whole screen.
    template <typename Control>
    Control* Place(Control* control)
    {
        panel->Add(control, false);
        PaintAll();
        return control;
    }

    void PaintAll()
    {
        session.Screen().Invalidate(session.Manager().RealRect());
        session.Manager().Draw();
    }

    // Pushes the message, as the platform adapter does, and runs the loop until the queue is
    // empty, so that the signals reach the panel.
    void Deliver(const GkMessage& message)
    {
        session.Queue().Push(message);
        Run();
    }
    void Pointer(std::uint16_t type, std::int16_t x, std::int16_t y)
    {
        GkMessage pointer(type);
        pointer.x = x;
        pointer.y = y;
        Deliver(pointer);
    }
    void Key(std::uint16_t type, std::int16_t code)
    {
        GkMessage key(type);
        key.data = code;
        Deliver(key);
    }
    // Ticks of the window timer, each followed by the loop.
    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick) {
            session.Queue().TimerTick();
            Run();
        }
    }
    void Run() { ASSERT_EQ(session.Manager().Execute(), GkMessage::kTerminate); }

    std::uint32_t Pixel(int x, int y) const { return session.Shown().At(x, y); }

    KitSession session;
    SignalPanel* panel;
};

} // namespace gktest
