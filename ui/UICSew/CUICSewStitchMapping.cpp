/*
 * Converts stitch coordinates to pixels by integer arithmetic on one extent and one origin per
 * axis and side. A caller first sets these through fit, fitRotated or the setters, then passes
 * points through transform, which changes nothing in the object. Both fits leave the zoom alone;
 * it scales about the source origin.
 */
#include "ui/UICSew/CUICSewStitchMapping.h"

namespace UICSew {

namespace {

std::int32_t stitchMappingAtLeastOne(std::int32_t value)
{
    return value < 1 ? 1 : value;
}

std::int32_t stitchMappingAxis(std::int32_t value, std::int32_t srcOrigin, std::int32_t destExtent, float zoom,
                               std::int32_t srcExtent, std::int32_t destOrigin)
{
    // 64-bit products: long combinations in micrometres times a screen width leave 32 bits.
    const auto scaled = static_cast<std::int64_t>(static_cast<float>(destExtent) * zoom);
    // Multiplying before dividing keeps the precision, and the division cuts towards zero on both
    // sides of the origin. With 9001 units on 100 pixels and origins 0 and 49, 4500 gives 450000 /
    // 9001 = 49, so pixel 98, and -4500 gives pixel 0.
    const std::int64_t offset = (static_cast<std::int64_t>(value) - srcOrigin) * scaled / srcExtent;
    return static_cast<std::int32_t>(offset + destOrigin);
}

} // namespace

void CUICSewStitchMapping::transform(std::int32_t& x, std::int32_t& y) const
{
    if (m_rotated) {
        // x is overwritten first, so its old value is kept for the mirror. With the range 0 to
        // 9000, x = 1000 becomes y = 8000, still inside the same range.
        const std::int32_t oldX = x;
        x = y;
        y = m_rotMinX + m_rotMaxX - oldX;
    }
    x = stitchMappingAxis(x, m_srcOriginX, m_destExtentX, m_zoom, m_srcExtentX, m_destOriginX);
    y = stitchMappingAxis(y, m_srcOriginY, m_destExtentY, m_zoom, m_srcExtentY, m_destOriginY);
}

void CUICSewStitchMapping::fit(std::int32_t sx0, std::int32_t sy0, std::int32_t sx1, std::int32_t sy1, std::int32_t dx0,
                               std::int32_t dy0, std::int32_t dx1, std::int32_t dy1, bool keepAspect)
{
    const std::int32_t srcWidth = stitchMappingAtLeastOne(sx1 - sx0 + 1);
    const std::int32_t srcHeight = stitchMappingAtLeastOne(sy1 - sy0 + 1);
    const std::int32_t destWidth = stitchMappingAtLeastOne(dx1 - dx0 + 1);
    const std::int32_t destHeight = stitchMappingAtLeastOne(dy1 - dy0 + 1);
    if (keepAspect) {
        const double heightRatio = static_cast<double>(srcHeight) / destHeight;
        const double widthRatio = static_cast<double>(srcWidth) / destWidth;
        // The larger ratio is the tighter side and sets the scale for both axes. A source of 9000
        // x 3000 on 300 x 200 has ratios 30 and 15, so the width decides and the height takes 100
        // pixels.
        if (heightRatio < widthRatio) {
            setDestExtent(destWidth, destWidth);
            setSrcExtent(srcWidth, srcWidth);
        } else {
            setDestExtent(destHeight, destHeight);
            setSrcExtent(srcHeight, srcHeight);
        }
    } else {
        setDestExtent(destWidth, destHeight);
        setSrcExtent(srcWidth, srcHeight);
    }
    m_destOriginX = (dx0 + dx1) / 2;
    m_destOriginY = (dy0 + dy1) / 2;
    m_srcOriginX = (sx0 + sx1) / 2;
    m_srcOriginY = (sy0 + sy1) / 2;
}

void CUICSewStitchMapping::fitRotated(std::int32_t sx0, std::int32_t sy0, std::int32_t sx1, std::int32_t sy1,
                                      std::int32_t dx0, std::int32_t dy0, std::int32_t dx1, std::int32_t dy1,
                                      bool keepAspect)
{
    m_rotated = true;
    m_rotMinX = sx0;
    m_rotMaxX = sx1;
    const std::int32_t srcWidth = stitchMappingAtLeastOne(sx1 - sx0 + 1);
    const std::int32_t srcHeight = stitchMappingAtLeastOne(sy1 - sy0 + 1);
    const std::int32_t destWidth = stitchMappingAtLeastOne(dx1 - dx0 + 1);
    const std::int32_t destHeight = stitchMappingAtLeastOne(dy1 - dy0 + 1);
    m_destOriginY = (dy0 + dy1) / 2;
    // The swap puts the source's x range on the y axis and the mirror keeps its centre, so this
    // origin comes from sx0 and sx1.
    m_srcOriginY = (sx0 + sx1) / 2;
    if (keepAspect) {
        const double acrossRatio = static_cast<double>(srcWidth) / destHeight;
        const double alongRatio = static_cast<double>(srcHeight) / destWidth;
        if (acrossRatio < alongRatio) {
            setDestExtent(destWidth, destWidth);
            setSrcExtent(srcHeight, srcHeight);
        } else {
            setDestExtent(destHeight, destHeight);
            setSrcExtent(srcWidth, srcWidth);
        }
        m_destOriginX = (dx0 + dx1) / 2;
        m_srcOriginX = (sy0 + sy1) / 2;
    } else {
        setDestExtent(destHeight, destHeight);
        setSrcExtent(srcWidth, srcWidth);
        // The scale comes from the height alone: 9000 across 90 pixels is 100 per pixel, and a
        // pattern 30000 long then runs 300 pixels from dx0, whatever the destination's width.
        m_destOriginX = dx0;
        m_srcOriginX = sy0;
    }
}

void CUICSewStitchMapping::setDestExtent(std::int32_t x, std::int32_t y)
{
    m_destExtentX = stitchMappingAtLeastOne(x);
    m_destExtentY = stitchMappingAtLeastOne(y);
}

void CUICSewStitchMapping::setSrcExtent(std::int32_t x, std::int32_t y)
{
    m_srcExtentX = stitchMappingAtLeastOne(x);
    m_srcExtentY = stitchMappingAtLeastOne(y);
}

} // namespace UICSew
