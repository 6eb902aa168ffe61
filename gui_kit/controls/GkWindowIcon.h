#pragma once
// The icon that stands for a minimised window in the window's former parent: it shows the
// window's icon bitmap (the kit's default icon when the window has none) and, on the first
// pointer release over it, gives the window back to the parent and destroys itself.
// Thread: UI thread. Owned by its parent; the bitmap is not owned. The window is not owned while
// it is in the tree; an icon deleted while its window is still out of the tree (minimised)
// deletes the window with itself, as nothing else holds it.
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkWindow;

class GkWindowIcon : public GkThing {
public:
    static constexpr std::uint8_t kIconThing = 8;

    // Sized to the bitmap (the default icon when null), at (0, 0).
    GkWindowIcon(GkWindow* window, const GkBitmap* bitmap, std::uint16_t id, std::uint16_t style);
    // Without a window, in the rectangle.
    GkWindowIcon(const GkRectangle& rect, const GkBitmap* bitmap, std::uint16_t id, std::uint16_t style);
    // Without a window, sized to the bitmap.
    GkWindowIcon(const GkBitmap* bitmap, std::uint16_t id, std::uint16_t style);
    ~GkWindowIcon() override;

    std::int16_t Message(const GkMessage& message) override;
    // The bitmap at the top-left corner; without one, the outline in colour slot 0.
    void Draw() override;

    virtual void SetBitmap(const GkBitmap* bitmap);
    virtual const GkBitmap* GetBitmap() const;
    virtual GkWindow* GetWindow() const;
    virtual void SetWindow(GkWindow* window);

private:
    const GkBitmap* m_bitmap;
    GkWindow* m_window;
};
