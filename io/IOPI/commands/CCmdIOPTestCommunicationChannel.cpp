#include "io/IOPI/commands/CCmdIOPTestCommunicationChannel.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "io/IOPI/points/ICommunicationChannel.h"
#include "serialisation/SERI/AddSimple.h"

namespace IOPI {

void CCmdIOPTestCommunicationChannel::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPTestCommunicationChannel>);
}

CCmdIOPTestCommunicationChannel::CCmdIOPTestCommunicationChannel() = default;

CCmdIOPTestCommunicationChannel::~CCmdIOPTestCommunicationChannel() = default;

void CCmdIOPTestCommunicationChannel::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Text", m_text);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

void CCmdIOPTestCommunicationChannel::onPrepare()
{
    m_channel = ICommunicationChannel::fromIOPoint(findRegisteredPoint(m_name));
    if (m_channel != nullptr) {
        m_channel->check();
    }
}

void CCmdIOPTestCommunicationChannel::doExecute()
{
    // A test of a channel that does not exist has not passed (see NOTE 1).
    if (m_channel == nullptr) {
        notifyFailed("Invalid CommunicationChannel " + m_name);
        return;
    }
    notifySuccessful();
}

} // namespace IOPI

// NOTE 1: the command used to succeed whether or not the channel was found, so a service script
// that tested a misspelt or missing channel reported success. It fails now; scripts that relied on
// the old answer for a channel this machine does not have must drop the test.
