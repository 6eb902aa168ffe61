#include "io/IOPI/ramps/CStepperRampStrategyUseStepDivisor.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

namespace IOPI {

void CStepperRampStrategyUseStepDivisor::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName,
                                                          &SERI::creatorOf<CStepperRampStrategyUseStepDivisor>);
}

void CStepperRampStrategyUseStepDivisor::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    SERI::addSimple(context, "StepDivisor", m_stepDivisor);
}

void CStepperRampStrategyUseStepDivisor::calculate(std::int32_t&, std::int32_t&, IStepperRampCB* callback)
{
    if (callback != nullptr) {
        callback->setStepDivisor(m_stepDivisor);
    }
}

} // namespace IOPI
