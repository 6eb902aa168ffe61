/*
 * Moves the feed to a position in millimetres and waits for the state message that confirms it.
 * doExecute converts the target to steps, then either ends at once or starts listening and sends
 * the move; onState ends the wait when the target is reported. Both onState and onTerminate stop
 * the receiver.
 */
#include "drives/FFXI/CCmdFFXSetWorkFeedMm.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/FFXI/CMsgFFXWorkFeedStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace FFXI {

// Listed at the state channel while the command waits.
class CCmdFFXSetWorkFeedMm::CStateReceiver : public CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedReceiver {
public:
    explicit CStateReceiver(CCmdFFXSetWorkFeedMm& command) : m_command(command) {}
    void onMsgFFXWorkFeedStateChanged(CMsgFFXWorkFeedStateChanged* message) override { m_command.onState(*message); }

private:
    CCmdFFXSetWorkFeedMm& m_command;
};

void CCmdFFXSetWorkFeedMm::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFFXSetWorkFeedMm>);
}

CCmdFFXSetWorkFeedMm::CCmdFFXSetWorkFeedMm() = default;

CCmdFFXSetWorkFeedMm::CCmdFFXSetWorkFeedMm(float mm) : m_mm(mm) {}

CCmdFFXSetWorkFeedMm::~CCmdFFXSetWorkFeedMm() = default;

void CCmdFFXSetWorkFeedMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Mm", m_mm);
}

void CCmdFFXSetWorkFeedMm::doExecute()
{
    const PARI::CNullableValue<std::int32_t> steps = CMsgFFXWorkFeedStateChanged::mmToSteps(m_mm);
    if (steps.isNull()) {
        notifyFailed("FFX not yet initialized. Missing CMsgFFXWorkFeedStateChanged");
        return;
    }
    // Kept as a member because onState compares later states with it, in whole steps, so no float
    // comparison is needed.
    m_targetSteps = steps.getValue();
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> last = CMsgFFXWorkFeedStateChanged::getLast();
    if (!last.isNull() && !last->getWorkFeedSteps().isNull() && last->getWorkFeedSteps().getValue() == m_targetSteps) {
        notifySuccessful();
        return;
    }
    // Listening starts before the move is sent; otherwise the confirming state could pass unheard
    // and the command, having no time-out, would keep waiting.
    m_receiver.listen(*this);
    m_sender.send(m_targetSteps, 0);
}

void CCmdFFXSetWorkFeedMm::onState(const CMsgFFXWorkFeedStateChanged& state)
{
    // States queued before the receiver left the channel arrive while the command does not run.
    if (!isRunning() || state.getWorkFeedSteps().isNull() || state.getWorkFeedSteps().getValue() != m_targetSteps) {
        return;
    }
    // Stops listening before reporting success, so the receiver is already idle if the command is
    // run again.
    m_receiver.stop();
    notifySuccessful();
}

void CCmdFFXSetWorkFeedMm::onTerminate()
{
    // Ends a wait that is broken off before the target was reported.
    m_receiver.stop();
}

} // namespace FFXI
