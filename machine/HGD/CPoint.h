#pragma once
// A point of the hoop geometry in design units (tenths of a millimetre, y growing upward): a
// stored object "CPoint" with the attributes "X" and "Y". Coordinates are 16-bit; arithmetic
// results are cut to 16 bits as they are stored. Owned by its line or hoop; read-only once the
// hoop is loaded.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace HGD {

class CPoint : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CPoint";

    CPoint() = default;
    CPoint(std::int16_t x, std::int16_t y) : m_x(x), m_y(y) {}
    CPoint(const CPoint& other) = default;
    // Takes the coordinates; the object id stays.
    CPoint& operator=(const CPoint& other);

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    std::int16_t getX() const { return m_x; }
    std::int16_t getY() const { return m_y; }
    void setX(std::int16_t x) { m_x = x; }
    void setY(std::int16_t y) { m_y = y; }
    // The smaller of X and Y.
    std::int16_t min() const { return m_x < m_y ? m_x : m_y; }

    CPoint operator+(const CPoint& other) const;
    CPoint operator-(const CPoint& other) const;
    CPoint operator*(int factor) const;
    // A divisor of 0 is a programming error (assertion); the quotient truncates toward zero.
    CPoint operator/(int divisor) const;
    bool operator==(const CPoint& other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(const CPoint& other) const { return !(*this == other); }

private:
    std::uint16_t m_objectId = 1;
    std::int16_t m_x = 0;
    std::int16_t m_y = 0;
};

} // namespace HGD
