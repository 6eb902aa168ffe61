/*
 * Defines the message from which CFFYHandler derives the trigger's minimum window time, and
 * serialises the range's two bounds and the largest stroke.
 */
#include "drives/FFYI/CMsgFFYSetMaxTraversingRangeMm.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace FFYI {

MSGI_DEFINE_MESSAGE(CMsgFFYSetMaxTraversingRangeMm, 8)

void CMsgFFYSetMaxTraversingRangeMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MaxTraversingRangeMmLowerBound", m_lowerBound);
    SERI::addSimple(context, "MaxTraversingRangeMmUpperBound", m_upperBound);
    SERI::addSimple(context, "MaxStroke", m_maxStroke);
}

} // namespace FFYI
