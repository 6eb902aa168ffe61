/*
 * Streams the feed state and gives readers the millimetre position of the last delivered message.
 * The two positions can be null, so they are streamed as complex attributes, while the limits and
 * the mapping origins are plain values.
 */
#include "drives/UFYI/CMsgUFYWorkFeedStateChanged.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace UFYI {

MSGI_DEFINE_MESSAGE(CMsgUFYWorkFeedStateChanged, 8)
MSGI_DEFINE_LAST_MESSAGE(CMsgUFYWorkFeedStateChanged)

void CMsgUFYWorkFeedStateChanged::serialize(SERI::ISerContext& context)
{
    SERI::CComplexAttribute workFeedStepsAttribute("WorkFeedSteps", &m_workFeedSteps);
    context.addComplex(workFeedStepsAttribute);
    SERI::CComplexAttribute workFeedMmAttribute("WorkFeedMm", &m_workFeedMm);
    context.addComplex(workFeedMmAttribute);
    SERI::addSimple(context, "WorkFeedMinSteps", m_workFeedMinSteps);
    SERI::addSimple(context, "WorkFeedMaxSteps", m_workFeedMaxSteps);
    SERI::addSimple(context, "WorkFeedMinMm", m_workFeedMinMm);
    SERI::addSimple(context, "WorkFeedMaxMm", m_workFeedMaxMm);
    SERI::addSimple(context, "WorkFeedMappingStepOrg", m_workFeedMappingStepOrg);
    SERI::addSimple(context, "WorkFeedMappingMmOrg", m_workFeedMappingMmOrg);
}

PARI::CNullableValue<double> CMsgUFYWorkFeedStateChanged::getLastWorkFeedMm()
{
    // The counted pointer keeps the message alive until its value is copied out, even if a newer
    // message replaces it meanwhile.
    const MMU::CRcPtr<CMsgUFYWorkFeedStateChanged> last = getLast();
    return last.isNull() ? PARI::CNullableValue<double>() : last->getWorkFeedMm();
}

} // namespace UFYI
