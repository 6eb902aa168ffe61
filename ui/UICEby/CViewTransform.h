#pragma once
// The mapping between design units (integers, y growing upward) and screen pixels (y growing
// downward) that every embroidery drawing goes through: a scale ratio per axis (screen units per
// design units) about a design point shown at a screen point. All arithmetic is 32-bit integer,
// multiplication before division, truncating toward zero. A turned or tilted fit installs a
// replacement conversion (a hook) that works on the design rectangle kept in the extent fields.
// A plain value without virtual functions; copies are independent and compare field by field,
// hooks included.
// Thread: whoever holds it.
#include <cstdint>

namespace UICEby {

class CViewTransform {
public:
    // A replacement conversion of one point.
    using Hook = void (*)(const CViewTransform& transform, std::int32_t x, std::int32_t y, std::int32_t& outX,
                          std::int32_t& outY);

    // Cleared: ratios 1:1, both centres at 0, 0, no extent and no hooks.
    CViewTransform() = default;

    // The pixel of a design point.
    void designToScreen(std::int32_t xd, std::int32_t yd, std::int32_t& xs, std::int32_t& ys) const;
    // The design point of a pixel.
    void screenToDesign(std::int32_t xs, std::int32_t ys, std::int32_t& xd, std::int32_t& yd) const;
    // The standard conversions, whatever hooks are set.
    void plainDesignToScreen(std::int32_t xd, std::int32_t yd, std::int32_t& xs, std::int32_t& ys) const;
    void plainScreenToDesign(std::int32_t xs, std::int32_t ys, std::int32_t& xd, std::int32_t& yd) const;

    // Shows the design rectangle (left, top, right, bottom; y upward) in the screen rectangle
    // (left, top, right, bottom; y downward). With keepAspect both axes take the ratio of the
    // tighter axis. Leaves hooks and extent alone.
    void fit(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t screenLeft,
             std::int32_t screenTop, std::int32_t screenRight, std::int32_t screenBottom, bool keepAspect);
    // The design turned by 90 degrees: its top edge to the left.
    void fitRotated(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                    std::int32_t screenLeft, std::int32_t screenTop, std::int32_t screenRight,
                    std::int32_t screenBottom, bool keepAspect);
    // The design on a tilted plane: the bottom edge 1.5 times as wide as the top, the upper part
    // compressed. Only the way to the screen exists.
    void fitPerspective(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                        std::int32_t screenLeft, std::int32_t screenTop, std::int32_t screenRight,
                        std::int32_t screenBottom);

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
    Hook screenToDesignHook = nullptr;
    Hook designToScreenHook = nullptr;
};

} // namespace UICEby
