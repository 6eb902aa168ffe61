/*
 * Sends a target position and stays running until a state message carries exactly that step value.
 * doExecute joins the state channel and sends, onState compares each report and ends the command,
 * and onTerminate takes the receiver off the channel. No time limit is armed here.
 */
#include "drives/TTAI/CCmdTTAStepperMoveToPosition.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/TTAI/CMsgTTAStepperStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace TTAI {

// Listed at the state channel while the command waits.
class CCmdTTAStepperMoveToPosition::CStateReceiver
    : public CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedReceiver {
public:
    explicit CStateReceiver(CCmdTTAStepperMoveToPosition& command) : m_command(command) {}
    void onMsgTTAStepperStateChanged(CMsgTTAStepperStateChanged* message) override { m_command.onState(*message); }

private:
    CCmdTTAStepperMoveToPosition& m_command;
};

void CCmdTTAStepperMoveToPosition::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdTTAStepperMoveToPosition>);
}

CCmdTTAStepperMoveToPosition::CCmdTTAStepperMoveToPosition() = default;

CCmdTTAStepperMoveToPosition::CCmdTTAStepperMoveToPosition(std::int32_t positionSteps) : m_positionSteps(positionSteps)
{
}

CCmdTTAStepperMoveToPosition::~CCmdTTAStepperMoveToPosition() = default;

void CCmdTTAStepperMoveToPosition::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionSteps", m_positionSteps);
}

void CCmdTTAStepperMoveToPosition::doExecute()
{
    // Only the presence of a message counts: a last state with a null position passes, and the
    // command then waits for a later one.
    if (CMsgTTAStepperStateChanged::getLast().isNull()) {
        notifyFailed();
        return;
    }
    // Listening comes before sending, so that a quick report of the target is not missed.
    m_receiver.listen(*this);
    m_sender.send(m_positionSteps);
}

// The null test must precede getValue. With target 1200, a report of 1199 keeps the command
// waiting.
void CCmdTTAStepperMoveToPosition::onState(const CMsgTTAStepperStateChanged& state)
{
    // States queued before the receiver left the channel arrive while the command does not run.
    if (!isRunning() || state.getPositionSteps().isNull() || state.getPositionSteps().getValue() != m_positionSteps) {
        return;
    }
    m_receiver.stop();
    notifySuccessful();
}

void CCmdTTAStepperMoveToPosition::onTerminate()
{
    m_receiver.stop();
}

} // namespace TTAI
