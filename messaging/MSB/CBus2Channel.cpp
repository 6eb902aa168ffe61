#include "messaging/MSB/CBus2Channel.h"

#include "messaging/MSB/CMsgBus.h"
#include "messaging/MSBI/CMsgPTUserConfirmed.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "messaging/MSBI/IMsg.h"

#include <memory>

namespace MSB {

namespace {

constexpr std::int32_t kPriority = 1;

} // namespace

CBus2Channel::CBus2Channel(CMsgBus* bus) : m_bus(bus)
{
    setAccepted(MSBI::CMsgSrcCommand::kId, true);
    setAccepted(MSBI::CMsgSrcResponse::kId, true);
    setAccepted(MSBI::CMsgPTUserConfirmed::kId, true);
    // What the bridge sends on a typed channel must not come back to it from there.
    CMsgSRCTestCommandReceiver::setIgnoredSender(static_cast<CMsgSRCTestCommandSender*>(this));
    CMsgSRCTestResponseReceiver::setIgnoredSender(static_cast<CMsgSRCTestResponseSender*>(this));
    CMsgSRCTestUserConfirmedReceiver::setIgnoredSender(static_cast<CMsgSRCTestUserConfirmedSender*>(this));
    // Straight at the bus it belongs to, not through the manager: the manager has no bus yet
    // while the bus is being built.
    m_bus->subscribeMsgHandler(this, kPriority);
}

void CBus2Channel::installBridge()
{
    CMsgBus::setBridgeMaker(
        [](CMsgBus* bus) -> std::unique_ptr<MSBI::IMsgHandler> { return std::make_unique<CBus2Channel>(bus); });
}

CBus2Channel::~CBus2Channel()
{
    m_bus->unsubscribeMsgHandler(this);
}

void CBus2Channel::dispatchMsg(const MSBI::IMsg& message)
{
    // The bus hands the bridge the messages it made itself too; sending those on would deliver
    // every typed message twice (see NOTE 1).
    if (message.getOrigin() == this) {
        return;
    }
    message.accept(*this);
}

void CBus2Channel::onMsgSrcCommand(const MSBI::CMsgSrcCommand& message)
{
    CMsgSRCTestCommandSender::send(message.getCommand());
}

void CBus2Channel::onMsgSrcResponse(const MSBI::CMsgSrcResponse& message)
{
    CMsgSRCTestResponseSender::send(message.getResponse());
}

void CBus2Channel::onMsgPTUserConfirmed(const MSBI::CMsgPTUserConfirmed& message)
{
    CMsgSRCTestUserConfirmedSender::send(message.getConfirmation());
}

namespace {

void sendWithOrigin(CMsgBus* bus, MSBI::IMsg* message, MSBI::IMsgHandler* origin)
{
    message->setOrigin(origin);
    bus->sendMsg(message);
}

} // namespace

void CBus2Channel::onMsgSRCTestCommand(SRCI::CMsgSRCTestCommand* message)
{
    sendWithOrigin(m_bus, new MSBI::CMsgSrcCommand(message->getCommand()), this);
}

void CBus2Channel::onMsgSRCTestResponse(SRCI::CMsgSRCTestResponse* message)
{
    sendWithOrigin(m_bus, new MSBI::CMsgSrcResponse(message->getResponse()), this);
}

void CBus2Channel::onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* message)
{
    sendWithOrigin(m_bus, new MSBI::CMsgPTUserConfirmed(message->getConfirmation()), this);
}

} // namespace MSB

// NOTE 1: every handler that accepts a number gets each message of it, the bridge included, and
// the bridge accepts the very numbers it creates. Without the origin check a typed response or
// confirmation would reach its typed receivers a second time through the bus, and message 34,
// which only the bridge creates, would only ever serve that second copy. The typed side has the
// same rule through the ignored senders of the bridge's receivers.
