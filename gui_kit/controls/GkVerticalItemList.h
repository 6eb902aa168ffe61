#pragma once
// An item list that stacks its items from the top of its client area down, each as wide as the
// client area and as high as it was made.
// Thread: UI thread. Owns its items.
#include "gui_kit/controls/GkItemList.h"

#include <cstdint>

class GkVerticalItemList : public GkItemList {
public:
    static constexpr std::uint8_t kVerticalItemListThing = 162;

    GkVerticalItemList(const GkRectangle& rect, std::uint16_t id, std::uint16_t style);
    ~GkVerticalItemList() override = default;

    // The first item goes back to the client top, whatever the window had scrolled.
    void ArrangeItems() override;
};
