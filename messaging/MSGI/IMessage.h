#pragma once
// The base of every typed message. A message counts its own references: whoever keeps or queues
// it takes one, and the last release frees it (back to its class's pool, or to the global
// allocator when it was made outside the pool). A message carries its own copy of its data; once
// sent, it is only read. Created on the sending thread, read on the receivers' threads.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

namespace TCSI {
class CTraceObservable;
}

namespace MSGI {

class IMsgChannel;
class IMsgReceiver;
class IMsgReceiverList;
class IMsgSender;

class IMessage : public SERI::IComplexType {
public:
    // The receiver key of a send: 0 for every receiver, else the address of one receiver
    // (IMsgReceiver::getReceiver).
    using ReceiverKey = std::uintptr_t;

    // Destroying a message that is still referenced stops the program.
    ~IMessage() override;

    // Interlocked; the release that brings the count to 0 frees the message.
    void addRef();
    void release();

    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Calls the typed handler of the receiver, which must be the nested receiver of the
    // message's class (anything else stops the program).
    virtual void accept(IMsgReceiver* receiver) = 0;
    // The class's own channel.
    virtual IMsgChannel* getChannel() const = 0;
    // Gives the memory back: see the class comment.
    virtual void free();
    // Hands the message to the receivers of the list (all of them for key 0); true when at least
    // one took it. Called under the channel's mutex.
    virtual bool deliver(IMsgReceiverList& receivers, ReceiverKey key);
    // The record of a handled message on the channel's observable (category In).
    virtual void traceReceived(TCSI::CTraceObservable& observable, IMsgReceiver* receiver);
    // The record of a sent message on the channel's observable (category Out).
    virtual void traceSent(TCSI::CTraceObservable& observable);

    // Stores the channel the message is being sent on, stamps the send time and writes the sent
    // record when the channel's observable is at Info.
    void setChannel(IMsgChannel* channel);
    // Runs the receiver's receive, then writes the received record when the channel's observable
    // is at Info. On the receiver's thread, or on the sender's for a synchronous receiver.
    void dispatch(IMsgReceiver* receiver);

    IMsgChannel* getCurrentChannel() const { return m_currentChannel; }
    // The sender of the last send. A held message goes out after its send, when the sender may
    // be gone: then only its address is left, and a new sender may have taken that address.
    IMsgSender* getSender() const { return m_sender; }
    // The identity of the last send's sender (IMsgSender::getIdentity), 0 before any send; it
    // names that sender alone, also once the sender is gone.
    std::uint64_t getSenderIdentity() const { return m_senderIdentity; }
    // Stores the sender and its identity. A new sender forgets the name kept for an earlier one.
    void setSender(IMsgSender* sender);
    // Keeps the sender's name for the sent records of a later send: a held message goes out at
    // the release, when the sender that held it may be gone (a temporary sender). The channel
    // keeps it when it holds the message.
    void keepSenderName();
    // The name kept by keepSenderName since the last setSender, or null. It lives as long as
    // the process.
    const std::string* getKeptSenderName() const { return m_keptSenderName; }
    std::uint32_t getSerialNumber() const { return m_serialNumber; }
    // Read atomically: other threads change the count while a message travels.
    std::int32_t getRefCount() const;
    // Performance-counter stamp of the last send.
    const std::int64_t* getSendTime() const { return &m_sendTime; }
    // Microseconds from the last send to now.
    std::int64_t getElapsedTime() const;
    bool isPooled() const { return m_pooled; }
    // Only the creators set it: false for a message built in memory from the global allocator.
    void setPooled(bool pooled) { m_pooled = pooled; }

protected:
    // Takes the next serial number (the first message of the process gets 1).
    IMessage();
    // A copy is a new message: new serial number, no references, never sent.
    IMessage(const IMessage& other);
    IMessage& operator=(const IMessage&) = delete;

    // Called by dispatch on the receiving thread before the receiver sees the message. A class
    // that changes messages still waiting in receivers' queues (merging a newer message into
    // them) stops doing so for this one here: from now on a receiver may be reading it.
    virtual void onDispatch() {}

private:
    bool m_pooled = true;
    IMsgChannel* m_currentChannel = nullptr;
    IMsgSender* m_sender = nullptr;
    std::uint64_t m_senderIdentity = 0;
    const std::string* m_keptSenderName = nullptr;
    std::uint16_t m_objectId = 0;
    std::int32_t m_refCount = 0;
    std::int64_t m_sendTime = 0;
    std::uint32_t m_serialNumber = 0;
};

} // namespace MSGI
