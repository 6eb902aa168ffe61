/*
 * Carries the feed's position together with the limits and origins that relate steps to
 * millimetres. The static conversions take these from the last state message, so the commands can
 * convert without knowing the axis, but get null until a first message exists.
 */
#include "drives/FFXI/CMsgFFXWorkFeedStateChanged.h"

#include "drives/NPXI/CAxisMapping.h"
#include "messaging/MSGI/MsgClassDefinition.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace FFXI {

MSGI_DEFINE_MESSAGE(CMsgFFXWorkFeedStateChanged, 8)
MSGI_DEFINE_LAST_MESSAGE(CMsgFFXWorkFeedStateChanged)

namespace {
// The values are matched by position: step limits, millimetre limits, then the origin in steps and
// in millimetres.
NPXI::CAxisMapping mappingOfFFXState(const CMsgFFXWorkFeedStateChanged& state)
{
    return {state.getWorkFeedMinSteps(), state.getWorkFeedMaxSteps(),       state.getWorkFeedMinMm(),
            state.getWorkFeedMaxMm(),    state.getWorkFeedMappingStepOrg(), state.getWorkFeedMappingMmOrg()};
}
} // namespace

void CMsgFFXWorkFeedStateChanged::serialize(SERI::ISerContext& context)
{
    // The position can be null, so it goes through a complex attribute; the mapping values are
    // plain ones.
    SERI::CComplexAttribute workFeedStepsAttribute("WorkFeedSteps", &m_workFeedSteps);
    context.addComplex(workFeedStepsAttribute);
    SERI::addSimple(context, "WorkFeedMinSteps", m_workFeedMinSteps);
    SERI::addSimple(context, "WorkFeedMaxSteps", m_workFeedMaxSteps);
    SERI::addSimple(context, "WorkFeedMinMm", m_workFeedMinMm);
    SERI::addSimple(context, "WorkFeedMaxMm", m_workFeedMaxMm);
    SERI::addSimple(context, "WorkFeedMappingStepOrg", m_workFeedMappingStepOrg);
    SERI::addSimple(context, "WorkFeedMappingMmOrg", m_workFeedMappingMmOrg);
}

PARI::CNullableValue<std::int32_t> CMsgFFXWorkFeedStateChanged::mmToSteps(float mm)
{
    // One lookup serves both the null test and the mapping, so all six mapping values come from
    // the same message.
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> last = getLast();
    if (last.isNull()) {
        return {};
    }
    return PARI::CNullableValue<std::int32_t>(mappingOfFFXState(*last).mmToSteps(mm));
}

PARI::CNullableValue<float> CMsgFFXWorkFeedStateChanged::stepsToMm(std::int32_t steps)
{
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> last = getLast();
    if (last.isNull()) {
        // Null tells the caller that no mapping is known yet, which 0 could not, being a possible
        // position.
        return {};
    }
    return PARI::CNullableValue<float>(mappingOfFFXState(*last).stepsToMm(steps));
}

} // namespace FFXI
