/*
 * Supplies the clutch-specific hooks of a waiting command: holdsNow() judges the last known state,
 * and while the command listens, the receiver passes on whether each new message matches.
 */
#include "drives/NBCI/CCmdNBCState.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/NBCI/CMsgNBCStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace NBCI {

// Listed at the state channel while the command waits.
class CCmdNBCState::CStateReceiver : public CMsgNBCStateChanged::CMsgNBCStateChangedReceiver {
public:
    explicit CStateReceiver(CCmdNBCState& command) : m_command(command) {}
    void onMsgNBCStateChanged(CMsgNBCStateChanged* message) override
    {
        m_command.onStateArrived(message->isClutched() == m_command.m_clutched);
    }

private:
    CCmdNBCState& m_command;
};

void CCmdNBCState::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdNBCState>);
}

// With keepWaiting, a message with the other state does not end the wait. The 1 is the same
// default that serialize() gives "TimeoutMs".
CCmdNBCState::CCmdNBCState() : CCmdAwaitState(1, OtherState::keepWaiting) {}

CCmdNBCState::~CCmdNBCState() = default;

void CCmdNBCState::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "Clutched", m_clutched, false);
    SERI::addOptional(context, "TimeoutMs", m_timeoutMs, 1);
}

void CCmdNBCState::startListening()
{
    m_receiver.listen(*this);
}

void CCmdNBCState::stopListening()
{
    m_receiver.stop();
}

bool CCmdNBCState::holdsNow() const
{
    const MMU::CRcPtr<CMsgNBCStateChanged> last = CMsgNBCStateChanged::getLast();
    // Without any message the left side is true, so "Clutched" true holds at once and false has to
    // wait.
    return (last.isNull() || last->isClutched()) == m_clutched;
}

} // namespace NBCI
