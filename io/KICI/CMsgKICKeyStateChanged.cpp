#include "io/KICI/CMsgKICKeyStateChanged.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/CNamedReceiverLists.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <map>

namespace KICI {

MSGI_DEFINE_MESSAGE(CMsgKICKeyStateChanged, CMsgKICKeyStateChanged::kPoolBlocks)

namespace {

// The channel's state: the last state of every code and the receivers of every code (a code goes
// with its last receiver). Guarded by the channel's mutex. Made after the channel.
std::map<std::int32_t, bool> g_keyStates;
MSGI::CNamedReceiverLists<std::int32_t> g_receivers(CMsgKICKeyStateChanged::getClassChannel(),
                                                    MSGI::EmptyLists::dropped);

BTI::CMutex& channelMutex()
{
    return CMsgKICKeyStateChanged::getClassChannel().getMutex();
}

} // namespace

void CMsgKICKeyStateChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "KeyCode", m_keyCode);
    SERI::addSimple(context, "KeyPressed", m_keyPressed);
}

bool CMsgKICKeyStateChanged::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    g_keyStates[m_keyCode] = m_keyPressed;
    return g_receivers.deliver(this, m_keyCode, key);
}

bool CMsgKICKeyStateChanged::getLastKeyState(std::int32_t keyCode)
{
    BTI::CMutexGuard guard(channelMutex());
    auto found = g_keyStates.find(keyCode);
    return found != g_keyStates.end() && found->second;
}

std::uint32_t CMsgKICKeyStateChanged::getReceiverCount(std::int32_t keyCode)
{
    return g_receivers.getCount(keyCode);
}

std::uint32_t CMsgKICKeyStateChanged::getSubscribedCodeCount()
{
    return g_receivers.getEntryCount();
}

CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender::CMsgKICKeyStateChangedSender()
    : MSGI::IMsgSender(&CMsgKICKeyStateChanged::getClassChannel())
{
}

bool CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender::send(std::int32_t keyCode, bool pressed,
                                                                MSGI::IMessage::ReceiverKey receiver)
{
    // The last blocks stay for the senders that cannot wait (see NOTE 1).
    if (!leavesBurstReserve(getPool())) {
        return false;
    }
    MSGI::IMsgSender::send(new CMsgKICKeyStateChanged(keyCode, pressed), receiver);
    return true;
}

CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver::CMsgKICKeyStateChangedReceiver()
    : MSGI::IMsgReceiver(&CMsgKICKeyStateChanged::getClassChannel())
{
}

CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver::~CMsgKICKeyStateChangedReceiver()
{
    g_receivers.unsubscribeEverywhere(this);
}

void CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver::registerKeyCode(std::int32_t keyCode, bool add,
                                                                             bool sendCurrent)
{
    if (!add) {
        g_receivers.subscribe(keyCode, false, this);
        return;
    }
    // Made before the channel's mutex is taken: a sender looks up its thread at the thread manager.
    CMsgKICKeyStateChangedSender sender;
    bool sendNow = false;
    {
        BTI::CMutexGuard guard(channelMutex());
        g_receivers.subscribe(keyCode, true, this);
        sendNow = sendCurrent && getLastKeyState(keyCode);
        if (sendNow && MSGI::IMsgChannel::isReleased()) {
            // Under the same hold of the mutex as the state's reading: no release of the key can
            // be queued for this receiver before this press (see NOTE 2).
            sender.send(keyCode, true, getReceiver());
            return;
        }
    }
    if (sendNow) {
        sender.send(keyCode, true, getReceiver());
    }
}

} // namespace KICI

// NOTE 1: The key input control sends from its own thread; when receivers fall behind, the pool
// runs low and key events are dropped rather than taking the blocks that other senders of this
// class still need.
//
// NOTE 2: Once messages flow, the channel's send takes only the channel's re-entrant mutex, so the
// press is queued for the receiver before any later key message of the code can be. Before the
// held messages are released, a send goes to the held queue, whose mutex comes before the
// channel's; it is sent after the channel's mutex is let go, and the held queue keeps the order.
