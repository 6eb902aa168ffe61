#pragma once
// The root of the kit's object tree: it covers the whole screen, holds every top-level window
// and widget as a child, owns the input focus and the pointer capture and routes the kit
// messages. What stands here is what the things and windows call; the routing of untargeted
// messages, the focus bookkeeping and the message loop come with the kit's message layer.
// Thread: UI thread. Created by the platform adapter and published through
// GkThing::SetPresentationManager; it owns its children.
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkPresentationManager : public GkThing {
public:
    explicit GkPresentationManager(const GkRectangle& screen);

    // Hands the message to the thing that must handle it and returns that thing's answer;
    // 0 when nothing received it.
    virtual std::int16_t Dispatch(GkThing* from, const GkMessage& message);

    // A thing left the tree: the references into its subtree are dropped.
    void ThingRemoved(GkThing* thing);
    // Makes the thing current and the input focus.
    void MoveFocusTo(GkThing* thing);
    // Routes the pointer to the thing until it releases it; at most eight captures nest.
    void CapturePointer(GkThing* thing);
    void ReleasePointer(GkThing* thing);
    bool HasCapture() const { return m_captureDepth != 0; }

private:
    static constexpr std::uint8_t kMaxCaptures = 8;

    // Oldest first; the owner of the capture is the top.
    GkThing* m_captures[kMaxCaptures] = {};
    std::uint8_t m_captureDepth = 0;
};
