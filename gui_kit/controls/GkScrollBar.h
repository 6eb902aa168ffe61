#pragma once
// What the vertical and the horizontal scroll bar share: a trough between two arrow buttons in
// which a thumb shows the part of a range that is visible. The arrows step the value, a tap in
// the trough pages it, the thumb drags it. A bar that a window made for itself (non-client)
// tells the window with the scroll messages 25 and 26; a free-standing bar with an id tells its
// parent with its own signal 8. Both go straight to the parent's Message, not through the queue.
// The arithmetic measures lengths as the difference of the far and near coordinates, so a thumb
// of length 16 covers 17 pixels.
// Thread: UI thread. The bar owns its buttons and thumb (children).
#include "gui_kit/core/GkScrollInfo.h"
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkImageButton;
class GkScrollThumb;

class GkScrollBar : public GkThing {
public:
    static constexpr std::uint16_t kVerticalScroll = 25;
    static constexpr std::uint16_t kHorizontalScroll = 26;
    // The ids of the arrow buttons: towards the minimum and towards the maximum.
    static constexpr std::uint16_t kLessButton = 1000;
    static constexpr std::uint16_t kMoreButton = 1001;
    static constexpr std::uint16_t kArrowStyle = 0x801A;
    static constexpr std::int16_t kThickness = 16;
    static constexpr std::int16_t kMinimumThumbLength = 16;

    ~GkScrollBar() override = default;

    std::int16_t Message(const GkMessage& message) override;
    void Draw() override;
    // Moves the bar; the far button follows the far end and the thumb is placed anew.
    void Resize(GkRectangle rect) override;

    // Takes the range as it is, without clamping, and places the thumb.
    void SetScrollRange(const GkScrollInfo& range);
    // Empties the range, has the parent window fill it and places the thumb.
    void Reset();
    // minimum <= current <= maximum - visible + 1, the minimum winning.
    void ClampCurrent();
    void PlaceThumb();

    const GkScrollInfo& Range() const { return m_range; }
    GkScrollThumb* Thumb() const { return m_thumb; }
    bool IsVertical() const { return m_vertical; }

protected:
    // A bar of its window (non-client) in the rectangle (0, 0, 0, 0); the window places it.
    GkScrollBar(bool vertical, std::uint8_t type);
    // A free-standing bar with 17-pixel buttons at its ends.
    GkScrollBar(bool vertical, std::uint8_t type, const GkRectangle& rect, const GkScrollInfo& range, std::uint16_t id);

private:
    void Build(std::int16_t buttonLength);
    // Along the bar's axis.
    std::int16_t Near(const GkRectangle& rect) const { return m_vertical ? rect.top : rect.left; }
    std::int16_t Far(const GkRectangle& rect) const { return m_vertical ? rect.bottom : rect.right; }
    void FetchRange();
    // Reports the change from `previous` to the current value.
    void Notify(std::int16_t previous);
    void Step(std::int16_t amount);

    GkImageButton* m_lessButton = nullptr;
    GkImageButton* m_moreButton = nullptr;
    GkScrollThumb* m_thumb = nullptr;
    GkScrollInfo m_range{0, 1, 0, 1, 1};
    bool m_vertical;
};
