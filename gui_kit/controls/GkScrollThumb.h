#pragma once
// The draggable part of a scroll bar: a raised light-grey block in the bar's trough. A press
// takes the pointer; moving drags the thumb along the trough, repainting only the strip of
// trough it uncovers; the release (and, when the bar's window scrolls continuously, every move)
// tells the bar the thumb's near end and length with the bar's scroll message, straight to the
// bar's Message.
// Thread: UI thread. Owned by its scroll bar.
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkScrollThumb : public GkThing {
public:
    explicit GkScrollThumb(bool vertical);
    ~GkScrollThumb() override = default;

    std::int16_t Message(const GkMessage& message) override;
    void Draw() override;

    // Moves the thumb by the pointer's travel since the press, held inside the bar's trough;
    // true when it moved.
    bool DragTo(std::int16_t coordinate);

    bool IsDragging() const { return m_dragging; }

private:
    // The bar's scroll message with the thumb's near end and length.
    void Report();

    bool m_vertical;
    bool m_dragging = false;
    std::int16_t m_last = 0;
    std::int16_t m_atPress = 0;
    GkRectangle m_rectAtPress{0, 0, 0, 0};
};
