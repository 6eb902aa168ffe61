#pragma once
// An etched frame with a title in the 13-pixel default font that holds child things on its
// parent's background and enables or disables its buttons together. Its id is always 0, so it
// sends no signals of its own.
// Thread: UI thread. Owned by its parent; it owns its children. With kOwnTitle the frame keeps
// its own copy of the title, otherwise the caller's string must outlive its use.
#include "gui_kit/controls/GkTextHolder.h"
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkGroupFrame : public GkThing, public GkTextHolder {
public:
    static constexpr std::uint16_t kOwnTitle = 0x2000;
    static constexpr std::uint16_t kEnabled = 0x8000;

    static constexpr std::uint8_t kGroupFrameThing = 25;
    static constexpr int kFrameFontIndex = 9;

    GkGroupFrame(const GkRectangle& rect, const char* title, std::uint16_t style);
    ~GkGroupFrame() override = default;

    // Show takes the parent's colour 0; gaining the input focus hands it on to a child.
    std::int16_t Message(const GkMessage& message) override;
    void Draw() override;
    // The child loses the front-layer status first, then is added as by GkThing::Add.
    void Add(GkThing* child, bool draw) override;
    // Takes the child out without drawing; with draw, a visible frame then has its parent draw
    // what the child left.
    void Remove(GkThing* child, bool draw) override;

    // Switches the frame's enabled style and status and, with them, those of its push-button
    // children (caption and image buttons among them); redraws a visible frame. Nothing happens
    // when the frame already is as asked.
    virtual void Enable(bool on);
};
