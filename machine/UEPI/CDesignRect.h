#pragma once
// A rectangle of design units (0.1 mm, y upwards): left is the smallest x, top the largest y. All
// four values 0 is the empty rectangle, which also stands for an extent not computed yet. A plain
// value.
#include <cstdint>

namespace UEPI {

class CDesignRect {
public:
    CDesignRect() = default;
    CDesignRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
        : left(left), right(right), bottom(bottom), top(top)
    {
    }

    // Both ends count: a rectangle of one point is one unit wide.
    std::int32_t getWidth() const { return right - left + 1; }
    std::int32_t getHeight() const { return top - bottom + 1; }
    // Integer division, truncating toward zero.
    std::int32_t getCenterX() const { return (left + right) / 2; }
    std::int32_t getCenterY() const { return (top + bottom) / 2; }
    bool isEmpty() const { return left == 0 && right == 0 && bottom == 0 && top == 0; }

    // Widens this rectangle to contain other; answers the result.
    CDesignRect unite(const CDesignRect& other);
    // Rectangles that only touch intersect.
    bool intersects(const CDesignRect& other) const;
    void offset(std::int32_t dx, std::int32_t dy);
    void clear() { left = right = bottom = top = 0; }

    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t top = 0;
};

} // namespace UEPI
