/*
 * Serializes the axis state and converts units with the last delivered message. Both static
 * converters fetch that message, copy its mapping fields into a CAxisMapping and leave the
 * arithmetic to it. A null step position does not stop a conversion, since only the mapping is
 * used.
 */
#include "drives/NPXI/CMsgNPXStateChanged.h"

#include "drives/NPXI/CAxisMapping.h"
#include "messaging/MSGI/MsgClassDefinition.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace NPXI {

MSGI_DEFINE_MESSAGE(CMsgNPXStateChanged, 8)
MSGI_DEFINE_LAST_MESSAGE(CMsgNPXStateChanged)

namespace {
CAxisMapping mappingOfNPXState(const CMsgNPXStateChanged& state)
{
    // Filled by position, so the order must match the fields of CAxisMapping: step range,
    // millimetre range, step origin, millimetre origin. Swapping two neighbours of the same type
    // would still compile but change the conversion.
    return {state.getMinSteps(), state.getMaxSteps(),       state.getMinMm(),
            state.getMaxMm(),    state.getMappingStepOrg(), state.getMappingMmOrg()};
}
} // namespace

void CMsgNPXStateChanged::serialize(SERI::ISerContext& context)
{
    // The position can be null, so it goes through a complex attribute built on the member's
    // address, unlike the plain values below.
    SERI::CComplexAttribute positionStepsAttribute("PositionSteps", &m_positionSteps);
    context.addComplex(positionStepsAttribute);
    SERI::addSimple(context, "MinSteps", m_minSteps);
    SERI::addSimple(context, "MaxSteps", m_maxSteps);
    SERI::addSimple(context, "MinMm", m_minMm);
    SERI::addSimple(context, "MaxMm", m_maxMm);
    SERI::addSimple(context, "MappingStepOrg", m_mappingStepOrg);
    SERI::addSimple(context, "MappingMmOrg", m_mappingMmOrg);
}

PARI::CNullableValue<std::int32_t> CMsgNPXStateChanged::mmToSteps(float mm)
{
    const MMU::CRcPtr<CMsgNPXStateChanged> last = getLast();
    if (last.isNull()) {
        return {};
    }
    // With 0 to 1000 steps over 0 to 10 mm, step origin 100 and millimetre origin 0, 2.5 mm gives
    // 250 + 100 = 350 steps.
    return PARI::CNullableValue<std::int32_t>(mappingOfNPXState(*last).mmToSteps(mm));
}

PARI::CNullableValue<float> CMsgNPXStateChanged::stepsToMm(std::int32_t steps)
{
    const MMU::CRcPtr<CMsgNPXStateChanged> last = getLast();
    if (last.isNull()) {
        return {};
    }
    // The same mapping turns 350 steps back into 10 * (350 - 100) / 1000 = 2.5 mm.
    return PARI::CNullableValue<float>(mappingOfNPXState(*last).stepsToMm(steps));
}

} // namespace NPXI
