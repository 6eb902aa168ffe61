/*
 * Converts points between design units and screen pixels, and works out the scale ratios and
 * centres for this from two rectangles. A fit call fills the fields first; designToScreen and
 * screenToDesign then read them, through a hook if one is set and by the plain formula otherwise.
 * The turned hooks only remap the point around the plain formula, while the tilted one does its
 * own arithmetic.
 */
#include "ui/UICEby/CViewTransform.h"

namespace UICEby {

namespace {

// Swaps the axes for the plain conversion: the distance below the top edge runs rightward and x
// runs upward, so a point on the top edge enters as 0.
void rotatedDesignToScreen(const CViewTransform& t, std::int32_t x, std::int32_t y, std::int32_t& outX,
                           std::int32_t& outY)
{
    t.plainDesignToScreen(t.extentTop - y, x, outX, outY);
}

void rotatedScreenToDesign(const CViewTransform& t, std::int32_t x, std::int32_t y, std::int32_t& outX,
                           std::int32_t& outY)
{
    std::int32_t u = 0;
    std::int32_t v = 0;
    t.plainScreenToDesign(x, y, u, v);
    // Undoes the swap: u stands for extentTop - y, so y is extentTop - u.
    outX = v;
    outY = t.extentTop - u;
}

// Single-precision factors throughout, so that the tilted thumbnails come out the same pixels
// on every build.
void tiltedDesignToScreen(const CViewTransform& t, std::int32_t x, std::int32_t y, std::int32_t& outX,
                          std::int32_t& outY)
{
    std::int32_t span = t.extentTop - t.extentBottom;
    // Keeps the divisions by the span below defined for an empty or inverted extent.
    if (span <= 0) {
        span = 1;
    }
    const float fspan = static_cast<float>(span);
    const float d = static_cast<float>(y - t.extentBottom);
    // Quadratic in the height above the bottom edge: 1.4285715 makes up for the factor 0.7 reached
    // at the top, so both edges stay about in place and the middle rises. With an extent of 0 to
    // 100, y = 50 gives 50 * 0.85 * 1.4285715, cut to 60.
    const std::int32_t tiltedY = static_cast<std::int32_t>(d * (1.0F - 0.3F * d / fspan) * 1.4285715F) + t.extentBottom;
    // Runs from 1.0 at the top to 1.5 at the bottom, taken at the tilted height, so 100 screen
    // units become 150 at the bottom edge.
    const float widen = 1.0F + 0.5F * static_cast<float>(t.extentTop - tiltedY) / fspan;
    const auto widenedUnits = static_cast<std::int32_t>(static_cast<float>(t.screenUnitsX) * widen);
    outX = (x - t.designCenterX) * widenedUnits / t.designUnitsX + t.screenCenterX;
    outY = (t.designCenterY - tiltedY) * t.screenUnitsY / t.designUnitsY + t.screenCenterY;
}

} // namespace

void CViewTransform::designToScreen(std::int32_t xd, std::int32_t yd, std::int32_t& xs, std::int32_t& ys) const
{
    if (designToScreenHook != nullptr) {
        designToScreenHook(*this, xd, yd, xs, ys);
        return;
    }
    plainDesignToScreen(xd, yd, xs, ys);
}

void CViewTransform::screenToDesign(std::int32_t xs, std::int32_t ys, std::int32_t& xd, std::int32_t& yd) const
{
    if (screenToDesignHook != nullptr) {
        screenToDesignHook(*this, xs, ys, xd, yd);
        return;
    }
    // Also reached after fitPerspective, where the result takes no account of the tilt.
    plainScreenToDesign(xs, ys, xd, yd);
}

void CViewTransform::plainDesignToScreen(std::int32_t xd, std::int32_t yd, std::int32_t& xs, std::int32_t& ys) const
{
    // The product has to fit in 32 bits. At 100 screen units per 200 design units an offset of 3
    // becomes 1 pixel, which converts back to 2.
    xs = (xd - designCenterX) * screenUnitsX / designUnitsX + screenCenterX;
    ys = (designCenterY - yd) * screenUnitsY / designUnitsY + screenCenterY;
}

void CViewTransform::plainScreenToDesign(std::int32_t xs, std::int32_t ys, std::int32_t& xd, std::int32_t& yd) const
{
    xd = (xs - screenCenterX) * designUnitsX / screenUnitsX + designCenterX;
    yd = (screenCenterY - ys) * designUnitsY / screenUnitsY + designCenterY;
}

void CViewTransform::fit(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                         std::int32_t screenLeft, std::int32_t screenTop, std::int32_t screenRight,
                         std::int32_t screenBottom, bool keepAspect)
{
    std::int32_t dw = right - left + 1;
    std::int32_t dh = top - bottom + 1;
    std::int32_t sw = screenRight - screenLeft + 1;
    std::int32_t sh = screenBottom - screenTop + 1;
    // Each size becomes a divisor in one of the two directions, so none may be 0.
    dw = dw < 1 ? 1 : dw;
    dh = dh < 1 ? 1 : dh;
    sw = sw < 1 ? 1 : sw;
    sh = sh < 1 ? 1 : sh;
    if (keepAspect) {
        // The axis with more design units per pixel decides: a 200 x 100 design on 100 x 100
        // pixels compares 1 < 2, so both axes take 100 per 200.
        const bool xWins = static_cast<double>(dh) / sh < static_cast<double>(dw) / sw;
        screenUnitsX = screenUnitsY = xWins ? sw : sh;
        designUnitsX = designUnitsY = xWins ? dw : dh;
    } else {
        screenUnitsX = sw;
        designUnitsX = dw;
        screenUnitsY = sh;
        designUnitsY = dh;
    }
    screenCenterX = (screenLeft + screenRight) / 2;
    screenCenterY = (screenTop + screenBottom) / 2;
    designCenterX = (left + right) / 2;
    designCenterY = (top + bottom) / 2;
}

void CViewTransform::fitRotated(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                std::int32_t screenLeft, std::int32_t screenTop, std::int32_t screenRight,
                                std::int32_t screenBottom, bool keepAspect)
{
    extentLeft = left;
    extentTop = top;
    extentRight = right;
    extentBottom = bottom;
    std::int32_t dw = right - left + 1;
    std::int32_t dh = top - bottom + 1;
    std::int32_t sw = screenRight - screenLeft + 1;
    std::int32_t sh = screenBottom - screenTop + 1;
    dw = dw < 1 ? 1 : dw;
    dh = dh < 1 ? 1 : dh;
    sw = sw < 1 ? 1 : sw;
    sh = sh < 1 ? 1 : sh;
    if (keepAspect) {
        // The design's height now lies across the screen's width, so dh is weighed against sw and
        // dw against sh.
        const bool widthLimits = static_cast<double>(dw) / sh < static_cast<double>(dh) / sw;
        screenUnitsX = screenUnitsY = widthLimits ? sw : sh;
        designUnitsX = designUnitsY = widthLimits ? dh : dw;
    } else {
        screenUnitsX = sw;
        designUnitsX = dh;
        screenUnitsY = sh;
        designUnitsY = dw;
    }
    screenCenterX = (screenLeft + screenRight) / 2;
    screenCenterY = (screenTop + screenBottom) / 2;
    designCenterX = (top + bottom) / 2;
    designCenterY = (left + right) / 2;
    designToScreenHook = rotatedDesignToScreen;
    screenToDesignHook = rotatedScreenToDesign;
}

void CViewTransform::fitPerspective(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                    std::int32_t screenLeft, std::int32_t screenTop, std::int32_t screenRight,
                                    std::int32_t screenBottom)
{
    extentLeft = left;
    extentTop = top;
    extentRight = right;
    extentBottom = bottom;
    fit(left, top, right, bottom, screenLeft + 1, screenTop + 1, screenRight - 1, screenBottom - 1, true);
    designToScreenHook = tiltedDesignToScreen;
    // Drops the inverse that an earlier fitRotated may have left, which would not match the tilt.
    screenToDesignHook = nullptr;
}

} // namespace UICEby
