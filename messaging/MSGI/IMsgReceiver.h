#pragma once
// The receiving end of one channel inside an object. The object's messages arrive as events on
// the framework thread that built it and are handled there in order, or at once on the sending
// thread when the receiver is synchronous. Each message class nests a receiver that declares the
// typed handler. A receiver is registered from construction to destruction; destroy it on its
// own thread, or while that thread handles nothing for it.
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgReceiverThread.h"

#include <atomic>
#include <cstdint>

namespace MSGI {

class IMsgChannel;
class IMsgSender;

class IMsgReceiver : public virtual IMsgReceiverThread {
public:
    ~IMsgReceiver() override;

    // Called by the channel under its mutex: false when the message's sender is the ignored
    // one; otherwise runs the handler now (synchronous) or queues the message, and answers true.
    bool post(IMessage* message);
    // Calls the message's accept with this receiver, which calls the typed handler. Receivers
    // that take messages of any class override it.
    virtual void receive(IMessage* message);

    // The key of a send directed to this receiver alone.
    IMessage::ReceiverKey getReceiver() const { return reinterpret_cast<IMessage::ReceiverKey>(this); }
    IMsgChannel* getChannel() const { return m_channel; }
    // When true, the handler runs on the sending thread while the channel's mutex is held.
    void setSynchronous(bool synchronous) { m_synchronous = synchronous; }
    bool isSynchronous() const { return m_synchronous; }
    // Messages sent by that sender are dropped, also those it sent before it went (held ones);
    // a later sender at the same address is not ignored. Null drops none.
    void setIgnoredSender(const IMsgSender* sender);
    // The object's thread binding, found once at construction (see m_binding).
    const IMsgReceiverThread* getBinding() const { return m_binding; }

protected:
    // Registers at the channel when there is one (timer receivers have none).
    explicit IMsgReceiver(IMsgChannel* channel);
    // A receiver of the channel's class that is not listed at the channel: the class delivers to
    // it by lists of its own (by an item id), and the channel's list keeps only the receivers of
    // every message of the class.
    struct Unlisted {};
    IMsgReceiver(IMsgChannel* channel, Unlisted);
    // Queues the message for this receiver on its thread through the binding, never through the
    // object's virtual base: a timer's tick thread can reach a receiver whose destructors are
    // already rewriting its type information on the receiver's own thread.
    void queueOnBinding(IMessage* message) { m_binding->queueMessage(message, this); }

private:
    // The ignored sender's identity (IMsgSender::getIdentity), 0 for none: its address may be
    // taken by another sender once it is gone. Set on the owner's thread, read by the sending
    // threads under the channel's mutex, which the setter does not take.
    std::atomic<std::uint64_t> m_ignoredSender{0};
    bool m_synchronous = false;
    // The virtual base, found before the receiver is registered. A sending thread can reach a
    // receiver whose object is still being built on its own thread; the way to a virtual base
    // through the object would read the type information that the object's constructors are
    // still writing, so the channel's threads use this pointer instead.
    IMsgReceiverThread* m_binding;
    IMsgChannel* m_channel;
};

} // namespace MSGI
