#pragma once
// The integer mapping from stitch coordinates (micrometres; x across the sewing direction with the
// needle's centre at 0, y along it) to pixels, shared by the stitch previews, the stitch views and
// the hit tests of the combination preview. A source box maps onto a destination box centre onto
// centre, optionally turned by 90 degrees so that the sewing direction runs from left to right.
// Thread: UI thread. A plain value, copied freely.
#include <cstdint>

namespace UICSew {

class CUICSewStitchMapping {
public:
    // Extents 1, origins and the x range 0, not rotated, zoom 1.
    CUICSewStitchMapping() = default;

    // Maps the point in place. Rotated, (x, y) first becomes (y, rotMinX + rotMaxX - x). Then each
    // axis: (v - srcOrigin) * trunc(destExtent * zoom) / srcExtent + destOrigin, truncating.
    void transform(std::int32_t& x, std::int32_t& y) const;

    // Maps the source box onto the destination box (both inclusive), centre onto centre; with
    // keepAspect one scale for both axes, the one that makes the whole box fit. The rotation is
    // left as it is.
    void fit(std::int32_t sx0, std::int32_t sy0, std::int32_t sx1, std::int32_t sy1, std::int32_t dx0, std::int32_t dy0,
             std::int32_t dx1, std::int32_t dy1, bool keepAspect);
    // The same turned by 90 degrees: the source's y range runs across the destination's width and
    // its x range across the height. Without keepAspect the pattern's width fills the height and
    // the first stitch row sits at the left edge.
    void fitRotated(std::int32_t sx0, std::int32_t sy0, std::int32_t sx1, std::int32_t sy1, std::int32_t dx0,
                    std::int32_t dy0, std::int32_t dx1, std::int32_t dy1, bool keepAspect);

    std::int32_t getRotMinX() const { return m_rotMinX; }
    std::int32_t getRotMaxX() const { return m_rotMaxX; }
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    std::int32_t getDestExtentX() const { return m_destExtentX; }
    std::int32_t getDestExtentY() const { return m_destExtentY; }
    std::int32_t getDestOriginX() const { return m_destOriginX; }
    std::int32_t getDestOriginY() const { return m_destOriginY; }
    std::int32_t getSrcExtentX() const { return m_srcExtentX; }
    std::int32_t getSrcExtentY() const { return m_srcExtentY; }
    std::int32_t getSrcOriginX() const { return m_srcOriginX; }
    std::int32_t getSrcOriginY() const { return m_srcOriginY; }
    float getZoom() const { return m_zoom; }
    // Extents below 1 are taken as 1 (the mapping divides by the source extents).
    void setDestExtent(std::int32_t x, std::int32_t y);
    void setSrcExtent(std::int32_t x, std::int32_t y);
    void setDestOrigin(std::int32_t x, std::int32_t y)
    {
        m_destOriginX = x;
        m_destOriginY = y;
    }
    void setSrcOrigin(std::int32_t x, std::int32_t y)
    {
        m_srcOriginX = x;
        m_srcOriginY = y;
    }
    void setZoom(float zoom) { m_zoom = zoom; }

private:
    std::int32_t m_rotMinX = 0;
    std::int32_t m_rotMaxX = 0;
    bool m_rotated = false;
    std::int32_t m_destExtentX = 1;
    std::int32_t m_destExtentY = 1;
    std::int32_t m_destOriginX = 0;
    std::int32_t m_destOriginY = 0;
    std::int32_t m_srcExtentX = 1;
    std::int32_t m_srcExtentY = 1;
    std::int32_t m_srcOriginX = 0;
    std::int32_t m_srcOriginY = 0;
    float m_zoom = 1.0F;
};

} // namespace UICSew
