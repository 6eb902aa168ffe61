#include "commands/SRCI/CCmdSRCCheckTestResponse.h"

#include "commands/CMDI/CMessageReceiverOf.h"
#include "commands/CMDI/ICmdFactory.h"
#include "commands/SRCI/CMsgSRCTestResponse.h"
#include "serialisation/SERI/AddSimple.h"

namespace SRCI {

// Listed at the test-state channel while the command waits; bound to the thread that makes it.
class CCmdSRCCheckTestResponse::CReceiver : public CMDI::CMessageReceiverOf<CCmdSRCCheckTestResponse> {
public:
    explicit CReceiver(CCmdSRCCheckTestResponse& command)
        : CMessageReceiverOf(command, &CMsgSRCTestResponse::getClassChannel())
    {
    }
};

void CCmdSRCCheckTestResponse::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdSRCCheckTestResponse>);
}

CCmdSRCCheckTestResponse::CCmdSRCCheckTestResponse() : m_response(CMsgSRCTestResponse::eTestRunning) {}

CCmdSRCCheckTestResponse::~CCmdSRCCheckTestResponse() = default;

void CCmdSRCCheckTestResponse::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "Response", m_response);
}

void CCmdSRCCheckTestResponse::doExecute()
{
    // Listening starts before the last state is read, so that a state sent in between is not
    // missed: it is either the last state read here or a message that arrives afterwards.
    if (m_timeoutMs != 0) {
        if (m_receiver == nullptr) {
            m_receiver = std::make_unique<CReceiver>(*this);
        }
        m_receiver->setEnabled(true);
    }
    if (CMsgSRCTestResponse::getLastResponse() == m_response) {
        stopListening();
        notifySuccessful();
        return;
    }
    waitForAnswer(m_timeoutMs);
}

void CCmdSRCCheckTestResponse::onMessageReceived(MSGI::IMessage& message)
{
    // Messages still queued from an earlier run arrive while the command does not run.
    const auto* state = dynamic_cast<const CMsgSRCTestResponse*>(&message);
    if (!isRunning() || state == nullptr || state->getResponse() != m_response) {
        return;
    }
    stopListening();
    notifySuccessful();
}

void CCmdSRCCheckTestResponse::onTimeout()
{
    stopListening();
    notifyFailed();
}

void CCmdSRCCheckTestResponse::onTerminate()
{
    stopListening();
}

void CCmdSRCCheckTestResponse::stopListening()
{
    if (m_receiver != nullptr) {
        m_receiver->setEnabled(false);
    }
}

} // namespace SRCI
