#include "machine/MACI/AModeChangeHookCmd.h"

#include "messaging/TCSI/assertionFailed.h"

namespace MACI {

AModeChangeHookCmd::AModeChangeHookCmd() = default;

AModeChangeHookCmd::~AModeChangeHookCmd() = default;

void AModeChangeHookCmd::listen()
{
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CModeReceiver>(this);
    }
}

void AModeChangeHookCmd::stopListening()
{
    m_receiver.reset();
}

void AModeChangeHookCmd::refuseHeld()
{
    refuse(m_token);
    m_token = nullptr;
}

void AModeChangeHookCmd::refuse(const SYMI::CConfirmationTokenPtr& token)
{
    if (!token.isNull()) {
        token->reportFailure();
    }
}

AModeChangeHookCmd::CModeReceiver::CModeReceiver(AModeChangeHookCmd* command) : m_command(command)
{
    TCSI_ASSERT(command != nullptr);
}

void AModeChangeHookCmd::CModeReceiver::onMsgMACPrepareModeChange(CMsgMACPrepareModeChange* message)
{
    m_command->onPrepareModeChange(message->getRunMode(), message->getSubMode(), message->getConfirmationToken());
}

} // namespace MACI
