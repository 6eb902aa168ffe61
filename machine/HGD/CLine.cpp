/*
 * Builds a line around two points of its own and names them to the serialisation context as nested
 * attributes, the start before the end.
 */
#include "machine/HGD/CLine.h"

#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace HGD {

CLine::CLine() : m_endPoint(std::make_unique<CPoint>()), m_startPoint(std::make_unique<CPoint>()) {}

// The copies take over each point's object id along with its coordinates.
CLine::CLine(const CPoint& start, const CPoint& end)
    : m_endPoint(std::make_unique<CPoint>(end)), m_startPoint(std::make_unique<CPoint>(start))
{
}

void CLine::serialize(SERI::ISerContext& context)
{
    SERI::CComplexAttribute start("StartPoint", m_startPoint.get());
    context.addComplex(start);
    SERI::CComplexAttribute end("EndPoint", m_endPoint.get());
    context.addComplex(end);
}

} // namespace HGD
