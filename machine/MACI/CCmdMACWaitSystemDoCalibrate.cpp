#include "machine/MACI/CCmdMACWaitSystemDoCalibrate.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace MACI {

void CCmdMACWaitSystemDoCalibrate::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMACWaitSystemDoCalibrate>);
}

void CCmdMACWaitSystemDoCalibrate::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PostCalibrate", m_postCalibrate);
}

CCmdMACWaitSystemDoCalibrate::CCmdMACWaitSystemDoCalibrate() = default;

CCmdMACWaitSystemDoCalibrate::~CCmdMACWaitSystemDoCalibrate() = default;

void CCmdMACWaitSystemDoCalibrate::doExecute()
{
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CPhaseReceiver>(*this);
    }
}

void CCmdMACWaitSystemDoCalibrate::onPhase(CMsgMACSystemDoCalibrate& message)
{
    CMDI::CCmdSession* session = getSession();
    if (!isRunning() || session == nullptr || message.isPostCalibrate() != m_postCalibrate) {
        return;
    }
    session->getContext<CCalibrateContext>().hold(message.getConfirmationToken());
    notifySuccessful();
}

void CCmdMACWaitSystemDoCalibrate::CPhaseReceiver::onMsgMACSystemDoCalibrate(CMsgMACSystemDoCalibrate* message)
{
    m_command.onPhase(*message);
}

void CCmdMACWaitSystemDoCalibrate::CCalibrateContext::onSessionFailed()
{
    if (!m_token.isNull()) {
        m_token->reportFailure();
    }
}

} // namespace MACI

// NOTE 1: a receiver belongs to the thread that makes it. Commands are made by the command factory
// on whatever thread reads the script (a test, a tool, the PC link's reader), which need not be a
// framework thread, so the receiver is made at the first run, on the session's thread. Messages
// that come while the command does not run are ignored either way.
