#include "drives/NPXI/ANPXMoveCmd.h"

#include "drives/NPXI/CMsgNPXStateChanged.h"

namespace NPXI {

// Listed at the state channel while the command waits.
class ANPXMoveCmd::CStateReceiver : public CMsgNPXStateChanged::CMsgNPXStateChangedReceiver {
public:
    explicit CStateReceiver(ANPXMoveCmd& command) : m_command(command) {}
    void onMsgNPXStateChanged(CMsgNPXStateChanged* message) override { m_command.onState(*message); }

private:
    ANPXMoveCmd& m_command;
};

ANPXMoveCmd::ANPXMoveCmd() = default;

ANPXMoveCmd::ANPXMoveCmd(std::int32_t behavior) : m_behavior(behavior) {}

ANPXMoveCmd::~ANPXMoveCmd() = default;

void ANPXMoveCmd::moveTo(std::int32_t target)
{
    m_target = target;
    const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLast();
    if (!last.isNull() && !last->getPositionSteps().isNull() && last->getPositionSteps().getValue() == target) {
        notifySuccessful();
        return;
    }
    m_receiver.listen(*this);
    sendMove(target);
}

void ANPXMoveCmd::onState(const CMsgNPXStateChanged& state)
{
    // States queued before the receiver left the channel arrive while the command does not run.
    if (!isRunning() || state.getPositionSteps().isNull() || state.getPositionSteps().getValue() != m_target) {
        return;
    }
    m_receiver.stop();
    notifySuccessful();
}

void ANPXMoveCmd::onTerminate()
{
    m_receiver.stop();
}

} // namespace NPXI
