#pragma once
// A point or a displacement of the pattern plane in single precision, in the element tree's
// units. A small value type; two pairs are equal when each member differs by less than 0.00001.
namespace USP {

class CCoordinatePair {
public:
    CCoordinatePair() = default;
    CCoordinatePair(float x, float y) : x(x), y(y) {}

    CCoordinatePair& operator+=(const CCoordinatePair& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    CCoordinatePair& operator-=(const CCoordinatePair& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    CCoordinatePair operator+(const CCoordinatePair& other) const { return CCoordinatePair(*this) += other; }
    CCoordinatePair operator-(const CCoordinatePair& other) const { return CCoordinatePair(*this) -= other; }
    // The tolerance is strict and applies to the float difference.
    bool operator==(const CCoordinatePair& other) const;
    bool operator!=(const CCoordinatePair& other) const { return !(*this == other); }

    float x = 0.0f;
    float y = 0.0f;
};

} // namespace USP
