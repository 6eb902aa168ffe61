/*
 * Defines the stepper state message together with the store of its last instance, and serializes
 * its four values.
 */
#include "drives/TTAI/CMsgTTAStepperStateChanged.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace TTAI {

MSGI_DEFINE_MESSAGE(CMsgTTAStepperStateChanged, 64)
MSGI_DEFINE_LAST_MESSAGE(CMsgTTAStepperStateChanged)

void CMsgTTAStepperStateChanged::serialize(SERI::ISerContext& context)
{
    // The position can be null, so it goes through a complex attribute; the plain numbers use
    // addSimple.
    SERI::CComplexAttribute positionStepsAttribute("PositionSteps", &m_positionSteps);
    context.addComplex(positionStepsAttribute);
    SERI::addSimple(context, "MinSteps", m_minSteps);
    SERI::addSimple(context, "MaxSteps", m_maxSteps);
    SERI::addSimple(context, "TensionState", m_tensionState);
}

} // namespace TTAI
