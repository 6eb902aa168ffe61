/*
 * Spreads one hoop over three position hoops, which the constructor creates with numbers derived
 * from its own. Questions about a point go to them in the order lower, middle, upper, and the
 * edges of the frame itself take no part in the answer.
 */
#include "machine/HGD/CTiberHoop.h"

#include "machine/HGD/CPoint.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace HGD {

namespace {

// The first position number (lower; middle and upper follow at steps of 2).
std::uint16_t firstPositionOf(std::uint16_t hoopNumber)
{
    switch (hoopNumber) {
    case 106:
        return 107;
    case 206:
        return 207;
    default:
        return 7;
    }
}

} // namespace

CTiberHoop::CTiberHoop(std::uint16_t hoopNumber) : CHoop(hoopNumber)
{
    const std::uint16_t lower = firstPositionOf(hoopNumber);
    m_lowerHoop = new CHoop(lower);
    m_middleHoop = new CHoop(static_cast<std::uint16_t>(lower + 2));
    m_upperHoop = new CHoop(static_cast<std::uint16_t>(lower + 4));
}

void CTiberHoop::serialize(SERI::ISerContext& context)
{
    CHoop::serialize(context);
    // Middle, upper, lower is the order of the stored attributes; it is independent of the lookup
    // order in getHoopNumberAt.
    SERI::CComplexAttribute middle("MiddleHoop", m_middleHoop.get());
    context.addComplex(middle);
    SERI::CComplexAttribute upper("UpperHoop", m_upperHoop.get());
    context.addComplex(upper);
    SERI::CComplexAttribute lower("LowerHoop", m_lowerHoop.get());
    context.addComplex(lower);
}

void CTiberHoop::rebuildEdges()
{
    m_lowerHoop->rebuildEdges();
    m_middleHoop->rebuildEdges();
    m_upperHoop->rebuildEdges();
}

std::uint16_t CTiberHoop::getHoopNumberAt(int x, int y) const
{
    // The order decides where positions overlap: a point in both lower and middle counts as lower.
    // The search ends at the first hit, even if that position answers kNoHoop because its number
    // is not a known one.
    for (const CHoop* position : {m_lowerHoop.get(), m_middleHoop.get(), m_upperHoop.get()}) {
        if (position->isInside(x, y)) {
            return position->getHoopNumberAt(x, y);
        }
    }
    return kNoHoop;
}

std::uint16_t CTiberHoop::getHoopNumberAt(const CPoint& point) const
{
    return getHoopNumberAt(point.getX(), point.getY());
}

bool CTiberHoop::isInside(int x, int y) const
{
    return m_lowerHoop->isInside(x, y) || m_middleHoop->isInside(x, y) || m_upperHoop->isInside(x, y);
}

bool CTiberHoop::isInside(const CPoint& point) const
{
    return isInside(point.getX(), point.getY());
}

} // namespace HGD
