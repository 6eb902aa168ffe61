#pragma once
// The mapping between design units (integers, y growing upward) and screen pixels (y growing
// downward) that every embroidery drawing goes through: a scale ratio per axis (screen units per
// design units) about a design point shown at a screen point. All arithmetic is 32-bit integer,
// multiplication before division, truncating toward zero. A plain value; copies are independent.
// FIXME: the way back from pixels, the fits to a screen rectangle and the replacement conversions
// of the turned and the tilted views are missing; until then a transform is set field by field.
// Thread: whoever holds it.
#include <cstdint>

namespace UICEby {

class CViewTransform {
public:
    // Cleared: ratios 1:1 and both centres at 0, 0.
    CViewTransform() = default;

    // The pixel of a design point.
    void designToScreen(std::int32_t xd, std::int32_t yd, std::int32_t& xs, std::int32_t& ys) const;

    bool operator==(const CViewTransform& other) const = default;

    // The design rectangle of the last turned or tilted fit.
    std::int32_t extentBottom = 0;
    std::int32_t extentLeft = 0;
    std::int32_t extentRight = 0;
    std::int32_t extentTop = 0;
    // Pixels of the scale ratio, at least 1.
    std::int32_t screenUnitsX = 1;
    std::int32_t screenUnitsY = 1;
    // The pixel at which the design centre is shown.
    std::int32_t screenCenterX = 0;
    std::int32_t screenCenterY = 0;
    // Design units of the scale ratio, at least 1.
    std::int32_t designUnitsX = 1;
    std::int32_t designUnitsY = 1;
    // The design point shown at the screen centre.
    std::int32_t designCenterX = 0;
    std::int32_t designCenterY = 0;
};

} // namespace UICEby
