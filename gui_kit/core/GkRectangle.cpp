/*
 * Does the edge arithmetic of a rectangle whose right and bottom edges belong to it. Sums are
 * formed in int and cut back to 16 bits by toCoordinate, the compound operators change the
 * rectangle in place, and operator& works on a copy through operator&=.
 */
#include "gui_kit/core/GkRectangle.h"

#include <algorithm>

namespace {

// A result outside the 16-bit range wraps instead of saturating: 32767 + 1 becomes -32768.
std::int16_t toCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

} // namespace

void GkRectangle::Set(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b)
{
    left = l;
    top = t;
    right = r;
    bottom = b;
}

std::int16_t GkRectangle::Width() const
{
    // Edges 10 and 19 give 10; edges 10 and 9 give 0.
    return toCoordinate(right - left + 1);
}

std::int16_t GkRectangle::Height() const
{
    return toCoordinate(bottom - top + 1);
}

bool GkRectangle::Contains(std::int16_t x, std::int16_t y) const
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

bool GkRectangle::ContainsRect(const GkRectangle& other) const
{
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
}

bool GkRectangle::Overlap(const GkRectangle& other) const
{
    return !(other.right < left || other.left > right || other.bottom < top || other.top > bottom);
}

void GkRectangle::Shift(std::int16_t dx, std::int16_t dy)
{
    left = toCoordinate(left + dx);
    right = toCoordinate(right + dx);
    top = toCoordinate(top + dy);
    bottom = toCoordinate(bottom + dy);
}

void GkRectangle::MoveTo(std::int16_t x, std::int16_t y)
{
    Shift(toCoordinate(x - left), toCoordinate(y - top));
}

GkRectangle& GkRectangle::operator&=(const GkRectangle& other)
{
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
    return *this;
}

GkRectangle GkRectangle::operator&(const GkRectangle& other) const
{
    GkRectangle result = *this;
    result &= other;
    return result;
}

GkRectangle& GkRectangle::operator|=(const GkRectangle& other)
{
    // An empty operand is not skipped: its edges enter the minimum and maximum like those of a
    // filled one.
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
    return *this;
}

void GkRectangle::Inflate()
{
    left = toCoordinate(left - 1);
    top = toCoordinate(top - 1);
    right = toCoordinate(right + 1);
    bottom = toCoordinate(bottom + 1);
}

void GkRectangle::Deflate(std::int16_t n)
{
    left = toCoordinate(left + n);
    top = toCoordinate(top + n);
    right = toCoordinate(right - n);
    bottom = toCoordinate(bottom - n);
    // Shrinking 0..3 by 2 gives left 2 and right 1; raising right to 2 leaves one column, so the
    // result is not empty.
    right = std::max(right, left);
    bottom = std::max(bottom, top);
}
