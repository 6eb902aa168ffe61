/*
 * Routes knob turns by encoder code instead of telling everyone on the class's channel. A receiver
 * joins the channel when it is built, but hears nothing until subscribeEncoder enters it in the
 * list of a code. A send puts a pooled message on the channel, and deliver later picks the list by
 * the code the message carries. Subscribing, delivery and the counts all work on g_receivers.
 */
#include "io/MIEI/CMsgMIEEncoderValueChanged.h"

#include "messaging/MSGI/CNamedReceiverLists.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace MIEI {

MSGI_DEFINE_MESSAGE(CMsgMIEEncoderValueChanged, CMsgMIEEncoderValueChanged::kPoolBlocks)

namespace {

// The receivers of every encoder code; a code goes with its last receiver. After the class's
// channel, whose mutex guards it.
MSGI::CNamedReceiverLists<std::int32_t> g_receivers(CMsgMIEEncoderValueChanged::getClassChannel(),
                                                    MSGI::EmptyLists::dropped);

} // namespace

void CMsgMIEEncoderValueChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "EncoderCode", m_encoderCode);
    SERI::addSimple(context, "Delta", m_delta);
    SERI::addSimple(context, "TicksPerRotation", m_ticksPerRotation);
}

// The channel's own receiver list is ignored, since it also holds receivers of other codes or of
// none.
bool CMsgMIEEncoderValueChanged::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    return g_receivers.deliver(this, m_encoderCode, key);
}

std::uint32_t CMsgMIEEncoderValueChanged::getReceiverCount(std::int32_t encoderCode)
{
    return g_receivers.getCount(encoderCode);
}

std::uint32_t CMsgMIEEncoderValueChanged::getSubscribedCodeCount()
{
    return g_receivers.getEntryCount();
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
    if (!leavesBurstReserve(getPool())) {
        // Of 16 blocks, 14 in use leave two free and the turn ends here; 13 in use leave three and
        // it is sent.
        return false;
    }
    // The new takes a block of the pool, so the check has to come first. True means sent, not
    // received: a code without subscribers gives true too.
    MSGI::IMsgSender::send(new CMsgMIEEncoderValueChanged(encoderCode, delta, ticksPerRotation), receiver);
    return true;
}

CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver::CMsgMIEEncoderValueChangedReceiver()
    : MSGI::IMsgReceiver(&CMsgMIEEncoderValueChanged::getClassChannel())
{
}

CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver::~CMsgMIEEncoderValueChangedReceiver()
{
    // Runs before the base class's destructor, so no code's list still names the receiver when its
    // base part goes.
    g_receivers.unsubscribeEverywhere(this);
}

void CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver::subscribeEncoder(std::int32_t encoderCode,
                                                                                      bool subscribe)
{
    g_receivers.subscribe(encoderCode, subscribe, this);
}

} // namespace MIEI
