/*
 * Requests a tension state and stays running until the stepper reports the same code. doExecute
 * joins the state channel, sends the request and arms the time limit; after that onState ends the
 * command with success and onTimeout with failure, while onTerminate just takes the receiver off
 * the channel.
 */
#include "drives/TTAI/CCmdTTASetThreadTension.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/TTAI/CMsgTTAStepperStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace TTAI {

// Listed at the state channel while the command waits.
class CCmdTTASetThreadTension::CSetThreadTensionReceiver
    : public CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedReceiver {
public:
    explicit CSetThreadTensionReceiver(CCmdTTASetThreadTension& command) : m_command(command) {}
    void onMsgTTAStepperStateChanged(CMsgTTAStepperStateChanged* message) override { m_command.onState(*message); }

private:
    CCmdTTASetThreadTension& m_command;
};

void CCmdTTASetThreadTension::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdTTASetThreadTension>);
}

CCmdTTASetThreadTension::CCmdTTASetThreadTension() = default;

CCmdTTASetThreadTension::~CCmdTTASetThreadTension() = default;

void CCmdTTASetThreadTension::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ThreadTension", m_threadTension);
    SERI::addSimple(context, "TimeOut", m_timeOut);
}

void CCmdTTASetThreadTension::doExecute()
{
    if (m_timeOut == 0) {
        notifyFailed();
        return;
    }
    // The receiver is listed before the request goes out, so a state reported right after the send
    // is not missed.
    m_receiver.listen(*this);
    m_sender.send(m_threadTension);
    // A negative value arms no timer: with -1 only a matching state or termination ends the wait.
    if (m_timeOut > 0) {
        startTimeout(m_timeOut);
    }
}

// Other codes are passed over: while 10 is awaited, a report of 0 leaves the receiver listening.
void CCmdTTASetThreadTension::onState(const CMsgTTAStepperStateChanged& state)
{
    // States queued before the receiver left the channel arrive while the command does not run.
    if (!isRunning() || state.getTensionState() != m_threadTension) {
        return;
    }
    m_receiver.stop();
    notifySuccessful();
}

void CCmdTTASetThreadTension::onTimeout()
{
    m_receiver.stop();
    notifyFailed();
}

void CCmdTTASetThreadTension::onTerminate()
{
    m_receiver.stop();
}

} // namespace TTAI
