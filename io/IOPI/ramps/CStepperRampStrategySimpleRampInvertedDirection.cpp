#include "io/IOPI/ramps/CStepperRampStrategySimpleRampInvertedDirection.h"

#include "io/IOPI/ramps/RampStrategySupport.h"
#include "serialisation/SERI/CGlobalFactory.h"

namespace IOPI {

void CStepperRampStrategySimpleRampInvertedDirection::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(
        kTypeName, &SERI::creatorOf<CStepperRampStrategySimpleRampInvertedDirection>);
}

void CStepperRampStrategySimpleRampInvertedDirection::calculate(std::int32_t& steps, std::int32_t& timeUs,
                                                                IStepperRampCB* callback)
{
    if (callback == nullptr) {
        ramp::raise(steps, static_cast<std::int64_t>(getRamp().size()));
        ramp::lower(timeUs, getTotalTimeUs());
        return;
    }
    callback->toggleDirection();
    callback->beginNested(1);
    for (std::uint16_t stepTimeUs : getRamp()) {
        ramp::raise(steps, 1);
        ramp::lower(timeUs, stepTimeUs);
        callback->addStep(stepTimeUs);
    }
    callback->endNested();
    callback->toggleDirection();
}

std::int32_t CStepperRampStrategySimpleRampInvertedDirection::getSteps()
{
    return ramp::saturate(-static_cast<std::int64_t>(getRamp().size()));
}

} // namespace IOPI
