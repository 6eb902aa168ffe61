#pragma once
// Test doubles of the kit's process-wide objects and a fixture that installs them: a screen
// that keeps the invalid area and records drawing passes, pointer calls, moves and inverted
// runs; a queue that records what things push and purge (the timers are the real queue's); and a
// presentation manager that records the messages it receives and dispatches.
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace gktest {

class RecordingScreen : public GkScreen {
public:
    RecordingScreen() : GkScreen(GkRectangle(0, 0, 479, 271)) {}

    void BeginDraw(const GkThing* thing) override { passes.push_back(thing); }
    void EndDraw() override {}
    void Line(const GkThing*, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              const GkDrawColor& colour, std::int16_t) override
    {
        lines.push_back({GkRectangle(x1, y1, x2, y2), colour.line});
    }
    void Rectangle(const GkThing*, const GkRectangle& rect, const GkDrawColor& colour, std::int16_t width) override
    {
        rectangles.push_back({rect, colour, width});
    }
    void Bitmap(const GkThing*, GkPosition, const GkBitmap*, bool) override {}
    void Ellipse(const GkThing*, const GkRectangle&, GkDrawColor, std::int16_t) override {}
    void DrawText(const GkThing*, GkPosition, const char*, const GkDrawColor&, const GkFont*, std::int16_t) override {}
    std::int16_t TextHeight(const char*, const GkFont*) override { return 0; }
    std::int16_t TextWidth(const char*, const GkFont*, std::int16_t) override { return 0; }
    void SetPointerType(int type) override { pointerTypes.push_back(static_cast<std::uint8_t>(type)); }
    void SetPointerPos(GkPosition point) override { pointerPositions.push_back(point); }
    void RectMove(const GkThing*, const GkRectangle& rect, GkPosition target) override
    {
        moves.emplace_back(rect, target);
    }
    void HorizontalLineXOR(std::int16_t x1, std::int16_t x2, std::int16_t y) override
    {
        inverted.push_back(GkRectangle(x1, y, x2, y));
    }
    void VerticalLineXOR(std::int16_t y1, std::int16_t y2, std::int16_t x) override
    {
        inverted.push_back(GkRectangle(x, y1, x, y2));
    }

    // Forgets the invalid area and the passes, as the outermost end of a pass would.
    void Settle()
    {
        ClearInvalid();
        passes.clear();
    }

    // The things that opened a drawing pass, in order.
    std::vector<const GkThing*> passes;
    // The lines drawn, end points as a rectangle, with their line colour.
    struct DrawnLine {
        GkRectangle ends;
        std::uint32_t colour;
    };
    std::vector<DrawnLine> lines;
    struct DrawnRectangle {
        GkRectangle rect;
        GkDrawColor colour;
        std::int16_t width;
    };
    std::vector<DrawnRectangle> rectangles;
    std::vector<std::uint8_t> pointerTypes;
    std::vector<GkPosition> pointerPositions;
    // The rectangles moved and their targets.
    std::vector<std::pair<GkRectangle, GkPosition>> moves;
    // The runs inverted, one row or one column each.
    std::vector<GkRectangle> inverted;
};

class RecordingQueue : public GkMessageQueue {
public:
    void Push(const GkMessage& message) override { pushed.push_back(message); }
    void Receive(GkMessage& message) override
    {
        if (pushed.empty()) {
            message = GkMessage(GkThing::GetPresentationManager(), GkMessage::kTerminate);
            return;
        }
        message = pushed.front();
        pushed.pop_front();
    }
    void Fold(const GkMessage& message) override { pushed.push_back(message); }
    void Purge(const GkThing* target) override { purged.push_back(target); }

    std::deque<GkMessage> pushed;
    std::vector<const GkThing*> purged;
};

// The presentation manager that records the messages it receives and dispatches, and hands an
// untargeted message to `focus` when one is set instead of routing it.
class RecordingManager : public GkPresentationManager {
public:
    RecordingManager() : GkPresentationManager(GkRectangle(0, 0, 479, 271)) {}

    std::int16_t Message(const GkMessage& message) override
    {
        received.push_back(message);
        return GkPresentationManager::Message(message);
    }
    std::int16_t Dispatch(GkThing* from, const GkMessage& message) override
    {
        dispatched.push_back(message);
        if (message.target == nullptr && focus != nullptr) {
            return focus->Message(message);
        }
        return GkPresentationManager::Dispatch(from, message);
    }

    std::vector<GkMessage> received;
    std::vector<GkMessage> dispatched;
    GkThing* focus = nullptr;
};

// A plain thing that counts how often it is drawn and shifted with its parent.
class Probe : public GkThing {
public:
    Probe(const GkRectangle& rect, std::uint16_t id, std::uint16_t status = 0) : GkThing(rect, id, kFrameNone)
    {
        AddStatus(status);
    }
    explicit Probe(std::uint16_t id, std::uint16_t status = 0) : Probe(GkRectangle(0, 0, 9, 9), id, status) {}

    void Draw() override
    {
        ++draws;
        GkThing::Draw();
    }
    void ParentShift(std::int16_t dx, std::int16_t dy) override
    {
        ++shifts;
        GkThing::ParentShift(dx, dy);
    }

    int draws = 0;
    int shifts = 0;
};

// Installs the recording screen, a queue and a presentation manager as the kit's process-wide
// objects, in the order the platform adapter does, and takes them away again.
template <typename Queue, typename Manager>
class PublishedKitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GkThing::SetScreen(&screen);
        GkThing::SetMessageQueue(&queue);
        manager = new Manager();
        GkThing::SetPresentationManager(manager);
    }
    void TearDown() override
    {
        delete manager;
        GkThing::SetPresentationManager(nullptr);
        GkThing::SetMessageQueue(nullptr);
        GkThing::SetScreen(nullptr);
    }

    RecordingScreen screen;
    Queue queue;
    Manager* manager = nullptr;
};

// The kit's own presentation manager over the whole screen.
class WholeScreenManager : public GkPresentationManager {
public:
    WholeScreenManager() : GkPresentationManager(GkRectangle(0, 0, 479, 271)) {}
};

// The doubles, which record what reaches them.
using KitTest = PublishedKitTest<RecordingQueue, RecordingManager>;
// The kit's own queue and presentation manager, as a headless kit runs them.
using RealKitTest = PublishedKitTest<GkMessageQueue, WholeScreenManager>;

// An untargeted pointer message at the point.
inline GkMessage PointerMessage(std::uint16_t type, std::int16_t x, std::int16_t y)
{
    GkMessage pointer(type);
    pointer.x = x;
    pointer.y = y;
    return pointer;
}

// An untargeted key-down message.
inline GkMessage KeyMessage(std::int16_t code, std::uint32_t flags)
{
    GkMessage key(GkMessage::kKeyDown);
    key.data = code;
    key.keyFlags = flags;
    return key;
}

// The ids of the children from the front, after checking that the list's links agree both ways
// and that every child names the parent.
inline std::vector<std::uint16_t> ChildIds(const GkThing& parent)
{
    std::vector<std::uint16_t> ids;
    const GkThing* previous = nullptr;
    for (const GkThing* child = parent.FirstChild(); child != nullptr; child = child->NextSibling()) {
        EXPECT_EQ(child->Parent(), &parent) << "child " << child->Id();
        EXPECT_EQ(child->PreviousSibling(), previous) << "child " << child->Id();
        ids.push_back(child->Id());
        previous = child;
        if (ids.size() > 64) {
            ADD_FAILURE() << "the child list runs in a circle";
            break;
        }
    }
    return ids;
}

} // namespace gktest
