#include "io/UHD/CStepperCmdComposite.h"

#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UHD {

CStepperCmdComposite::CStepperCmdComposite(IStepperCmdTrigger* trigger, IStepperCmd* first, IStepperCmd* second,
                                           FwThread* thread)
    : CStepperCmdReactive(thread), IStepperCmd(trigger, nullptr), m_first(first), m_second(second),
      m_idle(this, &m_root, &m_root, {&CStepperCmdComposite::onIdle}),
      m_preparingCmd1(this, &m_root, &m_root, {&CStepperCmdComposite::onPreparingCmd1}),
      m_cmd1Prepared(this, &m_root, &m_root, {&CStepperCmdComposite::onCmd1Prepared}),
      m_executingCmd1(this, &m_root, &m_root, {&CStepperCmdComposite::onExecutingCmd1}),
      m_preparingCmd2(this, &m_root, &m_root, {&CStepperCmdComposite::onPreparingCmd2}),
      m_executingCmd2(this, &m_root, &m_root, {&CStepperCmdComposite::onExecutingCmd2}),
      m_done(this, &m_root, &m_root, {})
{
    TCSI_ASSERT(m_first != nullptr);
    TCSI_ASSERT(m_second != nullptr);
    m_first->setTrigger(trigger);
    m_second->setTrigger(trigger);
    m_root.setDefault(&m_idle);
    TCSI_ASSERT(startBehavior());
}

CStepperCmdComposite::~CStepperCmdComposite()
{
    delete m_first;
    delete m_second;
}

void CStepperCmdComposite::execute()
{
    post(m_evTriggered);
}

void CStepperCmdComposite::prepare()
{
    post(m_evPrepared);
}

bool CStepperCmdComposite::merge(IStepperCmd* newer)
{
    bool merged = false;
    if (auto* composite = dynamic_cast<CStepperCmdComposite*>(newer)) {
        // A first half that merged keeps what it took over even when the second half does not.
        merged = m_first->merge(composite->m_first) && m_second->merge(composite->m_second);
    }
    // A single command follows the second half: taken into the first, it would run before the
    // second, which would then leave the axis elsewhere.
    if (!merged) {
        merged = m_second->merge(newer);
    }
    return merged;
}

int CStepperCmdComposite::getTargetPosition()
{
    return m_second->getTargetPosition();
}

int CStepperCmdComposite::getMoveTimeUs()
{
    return m_first->getMoveTimeUs() + m_second->getMoveTimeUs();
}

MMU::CRcPtr<IOPI::IStepperRampStrategy> CStepperCmdComposite::getRampStrategy()
{
    return MMU::CRcPtr<IOPI::IStepperRampStrategy>();
}

// ---- States ----------------------------------------------------------------------------------

std::int32_t CStepperCmdComposite::onIdle(std::int32_t eventId)
{
    if (eventId != evStepperCmdPrepared::kId) {
        return kNotConsumed;
    }
    m_first->setCmdCB(this);
    m_first->prepare();
    FWK::changeState(&m_root, &m_preparingCmd1);
    return kConsumed;
}

std::int32_t CStepperCmdComposite::onPreparingCmd1(std::int32_t eventId)
{
    if (eventId != evStepperCmdPrepared::kId) {
        return failWhenFailed(eventId);
    }
    IStepperCmd::onPrepared();
    FWK::changeState(&m_root, &m_cmd1Prepared);
    return kConsumed;
}

std::int32_t CStepperCmdComposite::onCmd1Prepared(std::int32_t eventId)
{
    switch (eventId) {
    case evStepperCmdTriggered::kId:
        m_first->execute();
        FWK::changeState(&m_root, &m_executingCmd1);
        return kConsumed;
    case evStepperCmdPrepared::kId:
        m_first->prepare();
        FWK::changeState(&m_root, &m_preparingCmd1);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CStepperCmdComposite::onExecutingCmd1(std::int32_t eventId)
{
    if (eventId != evStepperCmdDone::kId) {
        return failWhenFailed(eventId);
    }
    m_first->setCmdCB(nullptr);
    m_second->setCmdCB(this);
    m_second->prepare();
    FWK::changeState(&m_root, &m_preparingCmd2);
    return kConsumed;
}

std::int32_t CStepperCmdComposite::onPreparingCmd2(std::int32_t eventId)
{
    if (eventId != evStepperCmdPrepared::kId) {
        return failWhenFailed(eventId);
    }
    m_second->execute();
    FWK::changeState(&m_root, &m_executingCmd2);
    return kConsumed;
}

std::int32_t CStepperCmdComposite::onExecutingCmd2(std::int32_t eventId)
{
    if (eventId != evStepperCmdDone::kId) {
        return failWhenFailed(eventId);
    }
    IStepperCmd::onExecuted();
    FWK::changeState(&m_root, &m_done);
    return kConsumed;
}

std::int32_t CStepperCmdComposite::failWhenFailed(std::int32_t eventId)
{
    if (eventId != evStepperCmdFailed::kId) {
        return kNotConsumed;
    }
    m_first->setCmdCB(nullptr);
    m_second->setCmdCB(nullptr);
    IStepperCmd::onExecutionFailed();
    FWK::changeState(&m_root, &m_done);
    return kConsumed;
}

} // namespace UHD
