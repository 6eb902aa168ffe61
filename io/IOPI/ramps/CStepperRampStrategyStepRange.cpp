#include "io/IOPI/ramps/CStepperRampStrategyStepRange.h"

#include "io/IOPI/ramps/CStepperRampTreeCheck.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>

namespace IOPI {

void CStepperRampStrategyStepRange::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName, &SERI::creatorOf<CStepperRampStrategyStepRange>);
}

void CStepperRampStrategyStepRange::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    SERI::addSimple(context, "StepRange", m_stepRange);
    SERI::CComplexAttribute lowerEqual("StrategyLowerEqualStepRange", &m_lowerEqual, &SERI::CGlobalFactory::instance());
    context.addComplex(lowerEqual);
    SERI::CComplexAttribute upper("StrategyUpperStepRange", &m_upper, &SERI::CGlobalFactory::instance());
    context.addComplex(upper);
}

void CStepperRampStrategyStepRange::calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback)
{
    TCSI_ASSERT(!m_lowerEqual.isNull() && !m_upper.isNull());
    if (steps > m_stepRange) {
        m_upper->calculate(steps, timeUs, callback);
    } else {
        m_lowerEqual->calculate(steps, timeUs, callback);
    }
}

std::int32_t CStepperRampStrategyStepRange::getSteps()
{
    TCSI_ASSERT(!m_lowerEqual.isNull() && !m_upper.isNull());
    return std::min(m_lowerEqual->getSteps(), m_upper->getSteps());
}

void CStepperRampStrategyStepRange::resolve(IStepperRampStrategy* root)
{
    for (IStepperRampStrategy* child : {m_lowerEqual.get(), m_upper.get()}) {
        if (child != nullptr) {
            child->resolve(root);
        }
    }
}

std::uint64_t CStepperRampStrategyStepRange::checkLinks(CStepperRampTreeCheck& check)
{
    if (m_lowerEqual.isNull()) {
        check.fail(*this, "has no StrategyLowerEqualStepRange");
    }
    if (m_upper.isNull()) {
        check.fail(*this, "has no StrategyUpperStepRange");
    }
    const std::uint64_t lowerEqual = check.visit(m_lowerEqual.get());
    return CStepperRampTreeCheck::add(1, std::max(lowerEqual, check.visit(m_upper.get())));
}

void CStepperRampStrategyStepRange::unbind()
{
    for (IStepperRampStrategy* child : {m_lowerEqual.get(), m_upper.get()}) {
        if (child != nullptr) {
            child->unbind();
        }
    }
}

} // namespace IOPI
