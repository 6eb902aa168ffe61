/*
 * Carries the height unchecked; the stepper handler converts it to steps or refuses it.
 */
#include "drives/PFPI/CMsgPFPStepperMoveToPositionMm.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace PFPI {

MSGI_DEFINE_MESSAGE(CMsgPFPStepperMoveToPositionMm, 8)

void CMsgPFPStepperMoveToPositionMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionMm", m_positionMm);
}

} // namespace PFPI
