#pragma once
// A screen rectangle with inclusive edges: width is right - left + 1, so a rectangle whose right
// edge lies left of its left edge (or bottom above top) is empty. All arithmetic is 16-bit, as
// the kit's coordinates are.
#include "gui_kit/core/GkPosition.h"

#include <cstdint>

class GkRectangle {
public:
    std::int16_t left;
    std::int16_t top;
    std::int16_t right;
    std::int16_t bottom;

    // Left uninitialised, so that the rectangle can live in the kit message's payload union.
    GkRectangle() = default;
    constexpr GkRectangle(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b)
        : left(l), top(t), right(r), bottom(b)
    {
    }

    void Set(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b);
    std::int16_t Width() const;
    std::int16_t Height() const;
    bool IsEmpty() const { return left > right || top > bottom; }
    // Inclusive on all four edges.
    bool Contains(GkPosition point) const { return Contains(point.x, point.y); }
    bool Contains(std::int16_t x, std::int16_t y) const;
    // The other rectangle lies wholly inside this one.
    bool ContainsRect(const GkRectangle& other) const;
    // True unless one lies wholly left of, right of, above or below the other.
    bool Overlap(const GkRectangle& other) const;
    void Shift(std::int16_t dx, std::int16_t dy);
    // Shifts the rectangle so that its top-left corner lands on (x, y).
    void MoveTo(std::int16_t x, std::int16_t y);
    // Intersection; the result may be empty.
    GkRectangle& operator&=(const GkRectangle& other);
    GkRectangle operator&(const GkRectangle& other) const;
    // The bounding box of both.
    GkRectangle& operator|=(const GkRectangle& other);
    // Every edge one pixel outwards.
    void Inflate();
    // Every edge n pixels inwards; where the edges cross, right is raised to left and bottom to top.
    void Deflate(std::int16_t n);

    constexpr bool operator==(const GkRectangle&) const = default;
};
