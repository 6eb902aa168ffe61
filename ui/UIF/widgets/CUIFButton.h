#pragma once
// A clickable with the looks of a button: while held down (and enabled) it shows its pressed
// aspect (state 6, else the selected one) and a blue fill, and it draws the frame styles 4
// (raised), 5 (flat) and 6 (inset) as bevels.
// Thread: the UI thread only. Built directly it comes from the heap.
#include "ui/UIF/widgets/CUIFClickable.h"

namespace UIF {

class CUIFVisualAspect;

class CUIFButton : public CUIFClickable {
public:
    // The visual state of a button held down.
    static constexpr int kStatePressed = 6;

    CUIFButton(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
               std::uint16_t style);
    ~CUIFButton() override = default;

    // The widget's state; while pressed and enabled the pressed state when the button has an
    // aspect for it, else the selected state.
    int getVisualState() override;
    // Styles 4, 5 and 6 as bevels, others as the base draws them; while pressed and enabled in
    // the pressed fill colour.
    void drawBackground() override;

private:
    void drawBevel(const CUIFVisualAspect& aspect);
};

} // namespace UIF
