#pragma once
// Where a picture or a text of a given size goes inside an area: left, centred or right, top,
// centred or bottom, each with a pixel offset; and whether the item takes its room from the
// area left for the next item.
// Thread: UI thread. A plain value.
#include "gui_kit/core/GkRectangle.h"

#include <cstdint>

namespace UIF {

class CUIFPlacement {
public:
    enum Mode : int {
        kStart = 0, // left or top
        kCentre = 1,
        kEnd = 2, // right or bottom
    };

    // Centred on both axes without offsets, consuming space.
    CUIFPlacement() = default;
    CUIFPlacement(int horizontalMode, std::int16_t horizontalOffset, int verticalMode, std::int16_t verticalOffset,
                  bool consumesSpace);

    void set(int horizontalMode, std::int16_t horizontalOffset, int verticalMode, std::int16_t verticalOffset,
             bool consumesSpace);
    // The offset is added to the left edge (start), added after centring, or kept free from
    // the right edge (end); likewise vertically.
    void setHorizontal(int mode, std::int16_t offset);
    void setVertical(int mode, std::int16_t offset);
    void setConsumesSpace(bool consumesSpace);

    bool consumesSpace() const { return m_consumesSpace != 0; }
    int horizontalMode() const { return m_horizontalMode; }
    std::int16_t horizontalOffset() const { return m_horizontalOffset; }
    int verticalMode() const { return m_verticalMode; }
    std::int16_t verticalOffset() const { return m_verticalOffset; }

    // The rectangle of a width x height item in the area (inclusive edges). With `remaining`
    // given, it becomes the area left for the next item: the area itself when the placement
    // does not consume space, otherwise the area with the edge the item took moved to the
    // item's own edge (see NOTE 1 of the source). `remaining` may be the area itself.
    GkRectangle place(const GkRectangle& area, std::int16_t width, std::int16_t height,
                      GkRectangle* remaining = nullptr) const;

private:
    std::uint8_t m_consumesSpace = 1;
    int m_horizontalMode = kCentre;
    std::int16_t m_horizontalOffset = 0;
    int m_verticalMode = kCentre;
    std::int16_t m_verticalOffset = 0;
};

} // namespace UIF
