/*
 * Serializes the lower bound, the upper bound and the maximum stroke as three separate attributes,
 * each under its own name.
 */
#include "drives/NPXI/CMsgNPXSetMaxTraversingRangeMm.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace NPXI {

MSGI_DEFINE_MESSAGE(CMsgNPXSetMaxTraversingRangeMm, 8)

void CMsgNPXSetMaxTraversingRangeMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MaxTraversingRangeMmLowerBound", m_lowerBound);
    SERI::addSimple(context, "MaxTraversingRangeMmUpperBound", m_upperBound);
    SERI::addSimple(context, "MaxStroke", m_maxStroke);
}

} // namespace NPXI
