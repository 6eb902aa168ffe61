#pragma once
// A push button that shows a kit bitmap centred on its face; the bitmap moves one pixel right
// and down while the button is pressed.
// Thread: UI thread. Owned by its parent; the bitmap is the caller's, who keeps it alive as
// long as the button shows it; the button never frees it.
#include "gui_kit/controls/GkPushButton.h"

#include <cstdint>

struct GkBitmap;

class GkImageButton : public GkPushButton {
public:
    static constexpr std::uint8_t kImageButtonThing = 12;

    // The bitmap may be null: the button then shows its bare face.
    GkImageButton(const GkRectangle& rect, const GkBitmap* bitmap, std::uint16_t id, std::uint16_t style);
    ~GkImageButton() override = default;

    void Draw() override;
    // Replaces the bitmap without redrawing.
    virtual void SetBitmap(const GkBitmap* bitmap);

    const GkBitmap* Bitmap() const { return m_bitmap; }

private:
    const GkBitmap* m_bitmap;
};
