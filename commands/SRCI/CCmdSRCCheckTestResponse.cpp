#include "commands/SRCI/CCmdSRCCheckTestResponse.h"

#include "commands/CMDI/messages/CMessageReceiverOf.h"
#include "commands/CMDI/core/ICmdFactory.h"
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

CCmdSRCCheckTestResponse::CCmdSRCCheckTestResponse()
    : CCmdAwaitState(1, OtherState::keepWaiting), m_response(CMsgSRCTestResponse::eTestRunning)
{
}

CCmdSRCCheckTestResponse::~CCmdSRCCheckTestResponse() = default;

void CCmdSRCCheckTestResponse::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "Response", m_response);
}

void CCmdSRCCheckTestResponse::onMessageReceived(MSGI::IMessage& message)
{
    const auto* state = dynamic_cast<const CMsgSRCTestResponse*>(&message);
    if (state != nullptr) {
        onStateArrived(state->getResponse() == m_response);
    }
}

void CCmdSRCCheckTestResponse::startListening()
{
    m_receiver.listen(*this);
}

void CCmdSRCCheckTestResponse::stopListening()
{
    m_receiver.stop();
}

bool CCmdSRCCheckTestResponse::holdsNow() const
{
    return CMsgSRCTestResponse::getLastResponse() == m_response;
}

} // namespace SRCI
