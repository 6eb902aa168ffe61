#include "io/UHD/IStepperCmd.h"

#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UHD {

IStepperCmd::IStepperCmd(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor)
    : m_trigger(trigger), m_executor(executor)
{
}

void IStepperCmd::onTriggered()
{
    if (m_cmdCB != nullptr) {
        m_cmdCB->onCmdTriggered();
    }
}

void IStepperCmd::execute()
{
    TCSI_ASSERT(m_executor != nullptr);
    m_executor->execute(this, this);
}

void IStepperCmd::releaseTrigger()
{
    if (m_trigger != nullptr) {
        m_trigger->release(this);
    }
}

int IStepperCmd::getWindowTimeUs()
{
    return m_trigger != nullptr ? m_trigger->getWindowTimeUs() : 0;
}

void IStepperCmd::prepare()
{
    TCSI_ASSERT(m_executor != nullptr);
    m_executor->prepare(this, this);
}

void IStepperCmd::armTrigger(bool arm)
{
    if (!arm) {
        if (m_trigger != nullptr) {
            m_trigger->disarm();
        }
        return;
    }
    if (m_trigger != nullptr) {
        m_trigger->arm(this, this);
    } else if (m_cmdCB != nullptr) {
        m_cmdCB->onCmdTriggered();
    }
}

void IStepperCmd::onExecuted()
{
    if (m_cmdCB != nullptr) {
        m_cmdCB->onCmdDone();
    }
}

void IStepperCmd::onExecutionFailed()
{
    if (m_cmdCB != nullptr) {
        m_cmdCB->onCmdFailed();
    }
}

void IStepperCmd::onPrepared()
{
    if (m_cmdCB != nullptr) {
        m_cmdCB->onCmdPrepared();
    }
}

} // namespace UHD
