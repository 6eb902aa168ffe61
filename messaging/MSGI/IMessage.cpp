#include "messaging/MSGI/IMessage.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/MSGI/CMsgTracer.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/IMsgReceiver.h"
#include "messaging/MSGI/IMsgReceiverList.h"
#include "messaging/MSGI/IMsgSender.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>
#include <mutex>
#include <new>
#include <set>

namespace MSGI {

namespace {

// The process-wide serial-number counter, changed only by interlocked increment; the numbers are
// its unsigned values and wrap at 32 bits.
std::int32_t g_serialCounter = 0;

std::uint32_t nextSerialNumber()
{
    return static_cast<std::uint32_t>(OSSI::interlockedIncrement(&g_serialCounter));
}

// One copy of each sender name that a held message keeps, for the life of the process: the
// names are the senders' class names, a small set, and a held message may outlive its sender.
const std::string& keptName(const std::string& name)
{
    static std::mutex* mutex = new std::mutex;
    static std::set<std::string, std::less<>>* names = new std::set<std::string, std::less<>>;
    std::lock_guard lock(*mutex);
    return *names->insert(name).first;
}

} // namespace

IMessage::IMessage() : m_serialNumber(nextSerialNumber()) {}

// The pooled flag tells where this object's memory came from, not the original's.
IMessage::IMessage(const IMessage& other) : SERI::IComplexType(other), m_serialNumber(nextSerialNumber()) {}

IMessage::~IMessage()
{
    TCSI_ASSERT(m_refCount == 0);
}

void IMessage::addRef()
{
    OSSI::interlockedIncrement(&m_refCount);
}

void IMessage::release()
{
    std::int32_t count = OSSI::interlockedDecrement(&m_refCount);
    TCSI_ASSERT(count >= 0); // a release without a reference
    if (count == 0) {
        free();
    }
}

std::int32_t IMessage::getRefCount() const
{
    return std::atomic_ref<std::int32_t>(const_cast<std::int32_t&>(m_refCount)).load();
}

void IMessage::free()
{
    if (m_pooled) {
        delete this; // the class's operator delete gives the block back to its pool
        return;
    }
    void* block = dynamic_cast<void*>(this);
    this->~IMessage();
    ::operator delete(block);
}

bool IMessage::deliver(IMsgReceiverList& receivers, ReceiverKey key)
{
    return receivers.deliver(this, key);
}

void IMessage::setChannel(IMsgChannel* channel)
{
    m_currentChannel = channel;
    OSSI::getTimeStamp(m_sendTime);
    if (channel != nullptr && channel->getObservable().isEnabled(TCSI::kTraceInfo)) {
        traceSent(channel->getObservable());
    }
}

void IMessage::setSender(IMsgSender* sender)
{
    m_sender = sender;
    m_senderIdentity = sender != nullptr ? sender->getIdentity() : 0;
    m_keptSenderName = nullptr;
}

void IMessage::keepSenderName()
{
    if (m_sender != nullptr) {
        m_keptSenderName = &keptName(m_sender->getName());
    }
}

void IMessage::dispatch(IMsgReceiver* receiver)
{
    // The channel is read before the handler runs: once the handler has seen the message, its
    // sender may send it again, and that send sets the channel on the sender's thread.
    IMsgChannel* channel = m_currentChannel;
    onDispatch();
    receiver->receive(this);
    if (channel != nullptr && channel->getObservable().isEnabled(TCSI::kTraceInfo)) {
        traceReceived(channel->getObservable(), receiver);
    }
}

std::int64_t IMessage::getElapsedTime() const
{
    std::int64_t now = 0;
    OSSI::getTimeStamp(now);
    return OSSI::getElapsedMicroseconds(m_sendTime, now);
}

void IMessage::traceReceived(TCSI::CTraceObservable& observable, IMsgReceiver* receiver)
{
    CMsgTracer(&observable).traceReceived(this, receiver);
}

void IMessage::traceSent(TCSI::CTraceObservable& observable)
{
    CMsgTracer(&observable).traceSent(this);
}

} // namespace MSGI
