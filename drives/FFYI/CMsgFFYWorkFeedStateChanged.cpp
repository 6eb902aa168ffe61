/*
 * Serialises the feed state and defines the storage for the last delivered message, from which the
 * millimetre query here and the script commands read.
 */
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace FFYI {

MSGI_DEFINE_MESSAGE(CMsgFFYWorkFeedStateChanged, 8)
MSGI_DEFINE_LAST_MESSAGE(CMsgFFYWorkFeedStateChanged)

void CMsgFFYWorkFeedStateChanged::serialize(SERI::ISerContext& context)
{
    // The two nullable values are objects of their own and go in by address as complex attributes,
    // unlike the plain numbers below.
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

PARI::CNullableValue<double> CMsgFFYWorkFeedStateChanged::getLastWorkFeedMm()
{
    // One reference serves the whole query, so the null test and the read see the same message
    // even if another thread delivers a newer one in between.
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = getLast();
    return last.isNull() ? PARI::CNullableValue<double>() : last->getWorkFeedMm();
}

} // namespace FFYI
