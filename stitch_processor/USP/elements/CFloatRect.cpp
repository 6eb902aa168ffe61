/*
 * Keeps a rectangle by its four edges, each stored and tested on its own. Extending it compares
 * points edge by edge, while copying and translating first put swapped edges in order, so a copy
 * can differ from a source whose edges are swapped.
 */
#include "stitch_processor/USP/elements/CFloatRect.h"

#include <utility>

namespace USP {

CFloatRect::CFloatRect(float top, float left, float right, float bottom)
    : m_top(top), m_left(left), m_right(right), m_bottom(bottom)
{
}

CFloatRect::CFloatRect(const CFloatRect& other)
    : m_top(other.m_top), m_left(other.m_left), m_right(other.m_right), m_bottom(other.m_bottom)
{
    normalise();
}

CFloatRect& CFloatRect::operator=(const CFloatRect& other)
{
    m_top = other.m_top;
    m_left = other.m_left;
    m_right = other.m_right;
    m_bottom = other.m_bottom;
    normalise();
    return *this;
}

// The result is the point 0, 0 and not an empty rectangle: a later include without reset keeps the
// origin covered.
void CFloatRect::clear()
{
    m_top = 0.0f;
    m_left = 0.0f;
    m_right = 0.0f;
    m_bottom = 0.0f;
}

void CFloatRect::include(const CFloatPoint& point, bool reset)
{
    if (point.x < m_left || reset) {
        m_left = point.x;
    }
    if (point.x > m_right || reset) {
        m_right = point.x;
    }
    if (point.y < m_bottom || reset) {
        m_bottom = point.y;
    }
    if (point.y > m_top || reset) {
        m_top = point.y;
    }
}

// Two opposite corners are enough, even if other's edges are swapped, because each point is tested
// against all four edges.
void CFloatRect::include(const CFloatRect& other)
{
    include(CFloatPoint{other.m_left, other.m_bottom}, false);
    include(CFloatPoint{other.m_right, other.m_top}, false);
}

void CFloatRect::translate(const CFloatPoint& offset)
{
    normalise();
    m_left += offset.x;
    m_right += offset.x;
    m_top += offset.y;
    m_bottom += offset.y;
}

void CFloatRect::normalise()
{
    if (m_left > m_right) {
        std::swap(m_left, m_right);
    }
    if (m_bottom > m_top) {
        std::swap(m_bottom, m_top);
    }
}

} // namespace USP
