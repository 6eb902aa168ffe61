#include "io/IOPI/ramps/CStepperRampStrategySimpleRamp.h"

#include "io/IOPI/ramps/RampStrategySupport.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <numeric>

namespace IOPI {

void CStepperRampStrategySimpleRamp::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName, &SERI::creatorOf<CStepperRampStrategySimpleRamp>);
}

void CStepperRampStrategySimpleRamp::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    SERI::CSimpleCollection<std::vector<std::uint16_t>> ramp("Ramp", &m_ramp);
    context.addCollection(ramp);
}

void CStepperRampStrategySimpleRamp::calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback)
{
    if (callback == nullptr) {
        ramp::lower(steps, static_cast<std::int64_t>(m_ramp.size()));
        ramp::lower(timeUs, m_totalTimeUs);
        return;
    }
    callback->beginNested(1);
    for (std::uint16_t stepTimeUs : m_ramp) {
        ramp::lower(steps, 1);
        ramp::lower(timeUs, stepTimeUs);
        callback->addStep(stepTimeUs);
    }
    callback->endNested();
}

std::int32_t CStepperRampStrategySimpleRamp::getSteps()
{
    return ramp::saturate(static_cast<std::int64_t>(m_ramp.size()));
}

bool CStepperRampStrategySimpleRamp::finishReading(std::string&)
{
    m_totalTimeUs = std::accumulate(m_ramp.begin(), m_ramp.end(), std::int64_t{0});
    return true;
}

} // namespace IOPI
