/*
 * Serialises the range as two separate limit attributes, followed by the largest stroke; all three
 * are floats that start at 0.
 */
#include "drives/FFXI/CMsgFFXSetMaxTraversingRangeMm.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace FFXI {

MSGI_DEFINE_MESSAGE(CMsgFFXSetMaxTraversingRangeMm, 8)

void CMsgFFXSetMaxTraversingRangeMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MaxTraversingRangeMmLowerBound", m_lowerBound);
    SERI::addSimple(context, "MaxTraversingRangeMmUpperBound", m_upperBound);
    SERI::addSimple(context, "MaxStroke", m_maxStroke);
}

} // namespace FFXI
