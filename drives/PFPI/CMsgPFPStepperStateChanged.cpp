/*
 * Serialises both positions as complex attributes and the range limits as simple ones, and defines
 * the class's store for its last message.
 */
#include "drives/PFPI/CMsgPFPStepperStateChanged.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace PFPI {

MSGI_DEFINE_MESSAGE(CMsgPFPStepperStateChanged, 8)
MSGI_DEFINE_LAST_MESSAGE(CMsgPFPStepperStateChanged)

void CMsgPFPStepperStateChanged::serialize(SERI::ISerContext& context)
{
    // Null and 0 differ here, 0 being a real step position, so the nullable object itself is
    // handed over.
    SERI::CComplexAttribute positionStepsAttribute("PositionSteps", &m_positionSteps);
    context.addComplex(positionStepsAttribute);
    SERI::CComplexAttribute nextPositionStepsAttribute("NextPositionSteps", &m_nextPositionSteps);
    context.addComplex(nextPositionStepsAttribute);
    SERI::addSimple(context, "MinSteps", m_minSteps);
    SERI::addSimple(context, "MaxSteps", m_maxSteps);
}

} // namespace PFPI
