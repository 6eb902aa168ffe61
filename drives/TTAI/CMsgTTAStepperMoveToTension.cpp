/*
 * Defines the message that moves by tension, with a floating-point tension as its one attribute.
 */
#include "drives/TTAI/CMsgTTAStepperMoveToTension.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace TTAI {

MSGI_DEFINE_MESSAGE(CMsgTTAStepperMoveToTension, 8)

void CMsgTTAStepperMoveToTension::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ThreadTension", m_threadTension);
}

} // namespace TTAI
