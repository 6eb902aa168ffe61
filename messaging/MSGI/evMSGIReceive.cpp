/*
 * Moves one message reference through a thread's queue and makes sure it is given back once. The
 * reference leaves either through takeMessage, which makes the caller responsible for it, or
 * through the destructor. A queuing counted by noteQueued is tracked apart from that reference, so
 * it can still be ended after the message was taken.
 */
#include "messaging/MSGI/evMSGIReceive.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/MSGI/CHandledWatch.h"
#include "messaging/MSGI/IMessage.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSGI {

namespace {

MMU::CUntypedMemPool g_receivePool(50000, sizeof(evMSGIReceive), "evMSGIReceive");

} // namespace

evMSGIReceive::evMSGIReceive(IMessage* message, IMsgReceiver* receiver)
    : FwEvent(kId), m_message(message), m_receiver(receiver)
{
}

evMSGIReceive::~evMSGIReceive()
{
    // Must precede the release, which may free the message that the watch is still told about.
    noteEnded();
    // Null once takeMessage has handed the reference over; releasing again would drop a reference
    // the event no longer owns.
    if (m_message != nullptr) {
        m_message->release();
    }
}

void* evMSGIReceive::operator new(std::size_t size)
{
    TCSI_ASSERT(size == sizeof(evMSGIReceive));
    return g_receivePool.allocate();
}

void evMSGIReceive::operator delete(void* block)
{
    g_receivePool.deallocate(block);
}

IMessage* evMSGIReceive::takeMessage()
{
    IMessage* message = m_message;
    m_message = nullptr;
    return message;
}

void evMSGIReceive::noteQueued(const FwThread* thread)
{
    // Reads m_message, so it has to run before takeMessage clears it.
    if (CHandledWatch::noteQueued(m_message, thread)) {
        m_watched = m_message;
    }
}

void evMSGIReceive::noteEnded()
{
    if (m_watched != nullptr) {
        CHandledWatch::noteEnded(m_watched);
        // Makes a second call do nothing, so the destructor can follow an explicit noteEnded
        // without ending the queuing twice.
        m_watched = nullptr;
    }
}

MMU::CUntypedMemPool& evMSGIReceive::getPool()
{
    return g_receivePool;
}

} // namespace MSGI
