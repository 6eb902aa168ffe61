/*
 * Turns one start request into at most one answer: joining activates the receiver, whose message
 * reaches the derived command through onStartRequest, and answering or terminating deactivates it.
 */
#include "drives/UMSI/AStartVoiceCmd.h"

namespace UMSI {

AStartVoiceCmd::AStartVoiceCmd() = default;

AStartVoiceCmd::~AStartVoiceCmd()
{
    leave();
}

void AStartVoiceCmd::joinStartPermission()
{
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CStartReceiver>(*this);
    }
    m_receiver->activate();
    m_active = true;
}

void AStartVoiceCmd::answerAndLeave(bool allowed)
{
    // Makes a second or late answer do nothing, and guarantees a receiver exists below.
    if (!m_active) {
        return;
    }
    if (allowed) {
        m_receiver->confirm();
    } else {
        m_receiver->deny();
    }
    leave();
}

void AStartVoiceCmd::leave()
{
    if (m_receiver != nullptr) {
        m_receiver->deactivate();
    }
    m_active = false;
}

void AStartVoiceCmd::onTerminate()
{
    CMDI::ICmdParent::onTerminate();
    leave();
}

void AStartVoiceCmd::CStartReceiver::onMsgUMSImmediatelyBeforeStart(CMsgUMSImmediatelyBeforeStart*)
{
    m_command.onStartRequest();
}

} // namespace UMSI
