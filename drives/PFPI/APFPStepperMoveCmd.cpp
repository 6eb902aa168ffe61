#include "drives/PFPI/APFPStepperMoveCmd.h"

#include "drives/PFPI/CMsgPFPStepperStateChanged.h"

namespace PFPI {

// Listed at the state channel while the command waits.
class APFPStepperMoveCmd::CStateReceiver : public CMsgPFPStepperStateChanged::CMsgPFPStepperStateChangedReceiver {
public:
    explicit CStateReceiver(APFPStepperMoveCmd& command) : m_command(command) {}
    void onMsgPFPStepperStateChanged(CMsgPFPStepperStateChanged* message) override { m_command.onState(*message); }

private:
    APFPStepperMoveCmd& m_command;
};

APFPStepperMoveCmd::APFPStepperMoveCmd() = default;

APFPStepperMoveCmd::~APFPStepperMoveCmd() = default;

bool APFPStepperMoveCmd::arrived(const CMsgPFPStepperStateChanged& state) const
{
    return !state.getPositionSteps().isNull();
}

void APFPStepperMoveCmd::waitForArrival()
{
    m_receiver.listen(*this);
}

void APFPStepperMoveCmd::failUnreadable(const std::string& text, bool undefined)
{
    notifyFailed("Position-Variable: " + text + (undefined ? " not defined!" : " out of range!"));
}

void APFPStepperMoveCmd::onState(const CMsgPFPStepperStateChanged& state)
{
    // States queued before the receiver left the channel arrive while the command does not run.
    if (!isRunning() || !arrived(state)) {
        return;
    }
    m_receiver.stop();
    notifySuccessful();
}

void APFPStepperMoveCmd::onTerminate()
{
    m_receiver.stop();
}

} // namespace PFPI
