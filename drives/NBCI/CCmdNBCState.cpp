#include "drives/NBCI/CCmdNBCState.h"

#include "commands/CMDI/ICmdFactory.h"
#include "drives/NBCI/CMsgNBCStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace NBCI {

// Listed at the state channel while the command waits.
class CCmdNBCState::CStateReceiver : public CMsgNBCStateChanged::CMsgNBCStateChangedReceiver {
public:
    explicit CStateReceiver(CCmdNBCState& command) : m_command(command) {}
    void onMsgNBCStateChanged(CMsgNBCStateChanged* message) override { m_command.onState(*message); }

private:
    CCmdNBCState& m_command;
};

void CCmdNBCState::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdNBCState>);
}

CCmdNBCState::CCmdNBCState() = default;

CCmdNBCState::~CCmdNBCState() = default;

void CCmdNBCState::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "Clutched", m_clutched, false);
    SERI::addOptional(context, "TimeoutMs", m_timeoutMs, 1);
}

void CCmdNBCState::doExecute()
{
    // Listening starts before the last state is read, so that a state sent in between is not
    // missed: it is either the last state read here or a message that arrives afterwards.
    if (m_timeoutMs != 0) {
        m_receiver.listen(*this);
    }
    const MMU::CRcPtr<CMsgNBCStateChanged> last = CMsgNBCStateChanged::getLast();
    const bool clutched = last.isNull() || last->isClutched();
    if (clutched == m_clutched) {
        m_receiver.stop();
        notifySuccessful();
        return;
    }
    waitForAnswer(m_timeoutMs);
}

void CCmdNBCState::onState(const CMsgNBCStateChanged& state)
{
    // States queued before the receiver left the channel arrive while the command does not run.
    if (!isRunning() || state.isClutched() != m_clutched) {
        return;
    }
    m_receiver.stop();
    notifySuccessful();
}

void CCmdNBCState::onTimeout()
{
    m_receiver.stop();
    notifyFailed();
}

void CCmdNBCState::onTerminate()
{
    m_receiver.stop();
}

} // namespace NBCI
