#pragma once
// The axis-parallel rectangle in which elements report and accumulate the area their stitch
// positions span: top is the largest y (y grows upwards), left the smallest x. A small value
// type; copies are normalised (left <= right, bottom <= top), the setters and include are not.
#include "stitch_processor/USP/elements/CFloatPoint.h"

namespace USP {

class CFloatRect {
public:
    CFloatRect() = default;
    CFloatRect(float top, float left, float right, float bottom);
    CFloatRect(const CFloatRect& other);
    CFloatRect& operator=(const CFloatRect& other);

    void clear();
    float getTop() const { return m_top; }
    float getLeft() const { return m_left; }
    float getRight() const { return m_right; }
    float getBottom() const { return m_bottom; }
    void setTop(float value) { m_top = value; }
    void setLeft(float value) { m_left = value; }
    void setRight(float value) { m_right = value; }
    void setBottom(float value) { m_bottom = value; }
    // Not normalised first: negative for a rectangle that is not normalised.
    float getWidth() const { return m_right - m_left; }
    float getHeight() const { return m_top - m_bottom; }

    // Extends the rectangle to cover the point; with reset set it collapses onto the point. The
    // bounding box of a series of points: the first with reset, the others without.
    void include(const CFloatPoint& point, bool reset);
    // Covers the other rectangle's bottom-left and then its top-right corner.
    void include(const CFloatRect& other);
    // Normalises, then moves by the point.
    void translate(const CFloatPoint& offset);

private:
    void normalise();

    float m_top = 0.0f;
    float m_left = 0.0f;
    float m_right = 0.0f;
    float m_bottom = 0.0f;
};

} // namespace USP
