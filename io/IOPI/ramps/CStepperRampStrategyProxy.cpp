/*
 * Forwards calculate and getSteps to a strategy looked up by name, so that one node can serve in
 * several places; resolve must have bound it before either call.
 */
#include "io/IOPI/ramps/CStepperRampStrategyProxy.h"

#include "io/IOPI/ramps/CStepperRampTreeCheck.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

namespace IOPI {

void CStepperRampStrategyProxy::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName, &SERI::creatorOf<CStepperRampStrategyProxy>);
}

void CStepperRampStrategyProxy::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    SERI::addSimple(context, "RealStrategyName", m_realStrategyName);
}

void CStepperRampStrategyProxy::calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback)
{
    TCSI_ASSERT(!m_target.isNull());
    m_target->calculate(steps, timeUs, callback);
}

std::int32_t CStepperRampStrategyProxy::getSteps()
{
    TCSI_ASSERT(!m_target.isNull());
    return m_target->getSteps();
}

void CStepperRampStrategyProxy::resolve(IStepperRampStrategy* root)
{
    // A target is looked up only while none is bound: a repeated call keeps the first binding, and
    // a call after unbind can bind again.
    if (m_target.isNull() && root != nullptr && !m_realStrategyName.empty()) {
        m_target = root->find(m_realStrategyName);
    }
}

std::uint64_t CStepperRampStrategyProxy::checkLinks(CStepperRampTreeCheck& check)
{
    // A name that was not found is reported here, before calculate or getSteps would run into
    // their assertions.
    if (m_target.isNull()) {
        check.fail(*this, "finds no strategy named '" + m_realStrategyName + "'");
        return 0;
    }
    return CStepperRampTreeCheck::add(1, check.visit(m_target.get()));
}

void CStepperRampStrategyProxy::unbind()
{
    m_target = nullptr;
}

} // namespace IOPI
