#pragma once
// The multi-position hoop (numbers 6, 106 and 206): a hoop whose embroidery area is covered in
// three positions, lower, middle and upper, each a hoop of its own with its number (7, 9 and 11
// for 6; 107, 109, 111; 207, 209, 211). Its own geometry is that of the whole frame; the inside
// test and the hoop number at a point ask the positions. The stored object "TiberHoopData" holds the
// attributes of "HoopData", then "MiddleHoop", "UpperHoop" and "LowerHoop". Owns its positions
// (counted pointers); threads as CHoop.
#include "machine/HGD/CHoop.h"

namespace HGD {

class CTiberHoop : public CHoop {
public:
    static constexpr const char* kClassName = "TiberHoopData";

    // The positions of 106 and 206 get their numbers; any other number those of 6.
    explicit CTiberHoop(std::uint16_t hoopNumber);

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;

    // Rebuilds the positions' edges, not its own.
    void rebuildEdges() override;
    // The number of the first position (lower, middle, upper) that holds the point, else kNoHoop.
    std::uint16_t getHoopNumberAt(int x, int y) const override;
    std::uint16_t getHoopNumberAt(const CPoint& point) const override;
    // Whether one of the positions holds the point.
    bool isInside(int x, int y) const override;
    bool isInside(const CPoint& point) const override;

    const MMU::CRcPtr<CHoop>& getLowerHoop() const { return m_lowerHoop; }
    const MMU::CRcPtr<CHoop>& getMiddleHoop() const { return m_middleHoop; }
    const MMU::CRcPtr<CHoop>& getUpperHoop() const { return m_upperHoop; }

private:
    MMU::CRcPtr<CHoop> m_lowerHoop;
    MMU::CRcPtr<CHoop> m_middleHoop;
    MMU::CRcPtr<CHoop> m_upperHoop;
};

} // namespace HGD
