#pragma once
// Follows one message that came in from outside (a PC request, a script's command) until every
// receiver on another thread that it was queued for has handled it, so that its entry takes the
// next request only once the machine has caught up with this one: a sender that outruns the
// receivers waits at the entry instead of filling their queues and emptying the pools of the
// messages they send on. It also waits while a message pool of the process is half in use
// (MMU::CUntypedMemPool::getBusyMessagePools): what a request starts may go on in the machine
// after the receivers of the request itself have handled it (a start of the shaft asks the
// condition checker, and the answer starts the drive). The order of the requests is kept, since
// nothing is merged or skipped. A message that its receivers have not handled after kMaxHoldUs is
// let go, and the busy pools are waited for kMaxBusyPoolHoldUs at most, so that a stuck receiver or
// a pool that stays in use does not stop the entry for good. Receivers on the entry's own thread are not waited
// for: they run only once the entry returns to its thread's queue (see NOTE 1 in the .cpp).
// At most kMaxWatched messages are followed in the process at once; beyond that a watch follows
// nothing and never waits.
// Thread: the entry's (one thread per watch); the receivers' threads report their ends.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/IMessage.h"

#include <cstdint>

class FwThread;

namespace MSGI {

class CHandledWatch {
public:
    // How long an entry blocks at most for the receivers before it looks again later.
    static constexpr std::uint32_t kBriefWaitMs = 20;
    // How often an entry that waits looks again (one tick of the message timers).
    static constexpr std::uint32_t kLookAgainMs = 10;
    // The longest an entry waits for one message: microseconds after its send.
    static constexpr std::int64_t kMaxHoldUs = 2'000'000;
    // The longest it waits for the busy message pools after the send.
    static constexpr std::int64_t kMaxBusyPoolHoldUs = 500'000;
    static constexpr int kMaxWatched = 16;
    // The deliveries waiting in the receivers' queues of the process beyond which the machine is
    // behind.
    static constexpr std::uint32_t kBusyDeliveries = 8;

    CHandledWatch() = default;
    ~CHandledWatch();
    CHandledWatch(const CHandledWatch&) = delete;
    CHandledWatch& operator=(const CHandledWatch&) = delete;

    // Before the message is sent (it must not have been sent yet): follows it, holding a reference,
    // in place of the one followed before. Its queuings during the send count. Null follows nothing.
    void watch(IMessage* message);
    // True while a receiver on another thread has the followed message queued or is handling it
    // and it was sent less than kMaxHoldUs ago, or a message pool is half in use and it was sent
    // less than kMaxBusyPoolHoldUs ago; otherwise the message is let go and the answer is
    // false.
    bool isWaiting();
    // Blocks the calling thread until isWaiting is false or ms have passed; !isWaiting().
    bool waitHandled(std::uint32_t ms);
    // Lets the followed message go.
    void clear();

    // For the receive events (package-internal): a queuing of the message for a receiver on the
    // thread, and the end of such a queuing (handled or discarded). noteQueued answers whether
    // the queuing counts, and only those are ended with noteEnded.
    static bool noteQueued(const IMessage* message, const FwThread* thread);
    static void noteEnded(const IMessage* message);

private:
    MMU::CRcPtr<IMessage> m_message;
    int m_slot = -1;
};

} // namespace MSGI
