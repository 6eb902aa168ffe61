#pragma once
// The event that carries one message to one asynchronous receiver through the event queue of
// the receiver's thread. It holds a reference on the message until the handler has run; an
// event that is discarded unhandled (its receiver is gone) gives the reference back when it is
// destroyed. Blocks come from a pool of 50000, so bursts never reach the global allocator.
#include "framework/statecharts/FwEvent.h"

#include <cstddef>
#include <cstdint>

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
    IMessage* getMessage() const { return m_message; }
    IMsgReceiver* getReceiver() const { return m_receiver; }

    static MMU::CUntypedMemPool& getPool();

private:
    IMessage* m_message;
    IMsgReceiver* m_receiver;
};

} // namespace MSGI
