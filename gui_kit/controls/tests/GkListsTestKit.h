#pragma once
// What the item-list and tab-window tests share: a headless session with a host thing over the
// screen that paints its colour and keeps every signal and key message its children pass up,
// and helpers that push pointer and key messages as the platform adapter does and run the loop.
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gktest {

class ListHost : public GkThing {
public:
    struct Heard {
        std::uint16_t type;
        std::int16_t data;
        std::int32_t value;
    };

    explicit ListHost(std::uint32_t colour) : GkThing(GkRectangle(0, 0, 479, 271), 1, kFrameNone)
    {
        m_colours[0] = colour;
        RemoveStatus(kSelectable);
    }

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type >= GkMessage::kSignalBase || message.type == GkMessage::kKeyDown) {
            heard.push_back({message.type, message.data, message.value});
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

    // The messages of this type.
    std::vector<Heard> Of(std::uint16_t type) const
    {
        std::vector<Heard> found;
        for (const Heard& one : heard) {
            if (one.type == type) {
                found.push_back(one);
            }
        }
        return found;
    }

    std::vector<Heard> heard;
};

class ListsSession {
public:
    ListsSession() : host(new ListHost(0x00305060)) { session.Manager().Add(host, false); }

    void PaintAll()
    {
        session.Screen().Invalidate(session.Manager().RealRect());
        session.Manager().Draw();
    }
    void Run() { ASSERT_EQ(session.Manager().Execute(), GkMessage::kTerminate); }
    void Deliver(const GkMessage& message)
    {
        session.Queue().Push(message);
        Run();
    }
    void Pointer(std::uint16_t type, int x, int y)
    {
        GkMessage pointer(type);
        pointer.x = static_cast<std::int16_t>(x);
        pointer.y = static_cast<std::int16_t>(y);
        Deliver(pointer);
    }
    void Click(int x, int y)
    {
        Pointer(GkMessage::kPointerDown, x, y);
        Pointer(GkMessage::kPointerUp, x, y);
    }
    void Key(std::int16_t code)
    {
        GkMessage key(GkMessage::kKeyDown);
        key.data = code;
        Deliver(key);
    }
    GkThing* Focus() const { return session.Manager().GetInputFocus(); }

    KitSession session;
    ListHost* host;
};

} // namespace gktest
