#include "io/MIEI/CMsgMIEEncoderValueChanged.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <iterator>
#include <map>

namespace MIEI {

MSGI_DEFINE_MESSAGE(CMsgMIEEncoderValueChanged, CMsgMIEEncoderValueChanged::kPoolBlocks)

namespace {

// The receivers of every encoder code. Guarded by the channel's mutex.
std::map<std::int32_t, MSGI::IMsgReceiverList> g_receivers;

BTI::CMutex& channelMutex()
{
    return CMsgMIEEncoderValueChanged::getClassChannel().getMutex();
}

} // namespace

void CMsgMIEEncoderValueChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "EncoderCode", m_encoderCode);
    SERI::addSimple(context, "Delta", m_delta);
    SERI::addSimple(context, "TicksPerRotation", m_ticksPerRotation);
}

bool CMsgMIEEncoderValueChanged::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    auto found = g_receivers.find(m_encoderCode);
    return found != g_receivers.end() && found->second.deliver(this, key);
}

std::uint32_t CMsgMIEEncoderValueChanged::getReceiverCount(std::int32_t encoderCode)
{
    BTI::CMutexGuard guard(channelMutex());
    auto found = g_receivers.find(encoderCode);
    return found == g_receivers.end() ? 0 : found->second.getCount();
}

std::uint32_t CMsgMIEEncoderValueChanged::getSubscribedCodeCount()
{
    BTI::CMutexGuard guard(channelMutex());
    return static_cast<std::uint32_t>(g_receivers.size());
}

CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender::CMsgMIEEncoderValueChangedSender()
    : MSGI::IMsgSender(&CMsgMIEEncoderValueChanged::getClassChannel())
{
}

bool CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender::send(std::int32_t encoderCode, std::int32_t delta,
                                                                        std::int32_t ticksPerRotation,
                                                                        MSGI::IMessage::ReceiverKey receiver)
{
    // A knob turned faster than its receivers read loses turns rather than the blocks that the
    // other senders of the class still need.
    if (static_cast<std::int64_t>(kPoolBlocks) - getPool().getUsedCount() <= 2) {
        return false;
    }
    MSGI::IMsgSender::send(new CMsgMIEEncoderValueChanged(encoderCode, delta, ticksPerRotation), receiver);
    return true;
}

CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver::CMsgMIEEncoderValueChangedReceiver()
    : MSGI::IMsgReceiver(&CMsgMIEEncoderValueChanged::getClassChannel())
{
}

CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver::~CMsgMIEEncoderValueChangedReceiver()
{
    BTI::CMutexGuard guard(channelMutex());
    for (auto list = g_receivers.begin(); list != g_receivers.end();) {
        list->second.removeReceiver(this);
        list = list->second.getCount() == 0 ? g_receivers.erase(list) : std::next(list);
    }
}

void CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver::subscribeEncoder(std::int32_t encoderCode,
                                                                                      bool subscribe)
{
    BTI::CMutexGuard guard(channelMutex());
    if (subscribe) {
        g_receivers[encoderCode].addReceiver(this);
        return;
    }
    auto found = g_receivers.find(encoderCode);
    if (found == g_receivers.end()) {
        return;
    }
    found->second.removeReceiver(this);
    if (found->second.getCount() == 0) {
        g_receivers.erase(found);
    }
}

} // namespace MIEI
