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
