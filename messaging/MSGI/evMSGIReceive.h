#pragma once
// The event that carries one message to one asynchronous receiver through the event queue of
// the receiver's thread. It holds a reference on the message until the handler has run; an
// event that is discarded unhandled (its receiver is gone) gives the reference back when it is
// destroyed. Blocks come from a pool of 50000, so bursts never reach the global allocator.
#include "framework/statecharts/FwEvent.h"

#include <cstddef>
#include <cstdint>

class FwThread;

namespace MMU {
class CUntypedMemPool;
}

namespace MSGI {

class IMessage;
class IMsgReceiver;

class evMSGIReceive : public FwEvent {
public:
    static constexpr std::int32_t kId = 11001;

    // The event takes over one reference on the message, which the caller has taken.
    evMSGIReceive(IMessage* message, IMsgReceiver* receiver);
    ~evMSGIReceive() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    bool isTypeOf(std::int32_t id) const override { return id == kId; }

    // Hands the reference on the message over to the caller; the event keeps none.
    IMessage* takeMessage();
    // Counts the queuing on the thread at the message's watch (CHandledWatch) when one follows it.
    void noteQueued(const FwThread* thread);
    // Ends a counted queuing: after the handler ran, before the message's reference goes (a block
    // given back could carry the next followed message). The destructor ends one not handled.
    void noteEnded();
    IMessage* getMessage() const { return m_message; }
    IMsgReceiver* getReceiver() const { return m_receiver; }

    static MMU::CUntypedMemPool& getPool();

private:
    IMessage* m_message;
    IMsgReceiver* m_receiver;
    // The message while its queuing counts at its watch.
    const IMessage* m_watched = nullptr;
};

} // namespace MSGI
