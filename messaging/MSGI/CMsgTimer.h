#pragma once
// The tick of a message timer. An object that is no statechart derives from the nested
// CMsgTimerReceiver, starts a one-shot or cyclic timer in milliseconds and gets onTimeout on its
// own receiver thread. One instance, made on the first start, is shared by every timer; the timer
// table holds a reference on it until exit and every queued tick takes one more. It travels on no
// channel and cannot be created by name or serialised.
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgReceiver.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace MMU {
class CUntypedMemPool;
}

namespace MSGI {

class CMsgTimer : public IMessage {
public:
    static constexpr const char* kClassName = "CMsgTimer";

    // A size other than the class's stops the program; blocks come from the pool "CMsgTimer".
    static void* operator new(std::size_t size);
    static void operator delete(void* block);
    static MMU::CUntypedMemPool& getPool();

    CMsgTimer() = default;
    ~CMsgTimer() override;

    const char* getName() const override;
    // The timer tick has no attributes to stream and no channel: both stop the program.
    void serialize(SERI::ISerContext& context) override;
    IMsgChannel* getChannel() const override;
    // Calls onTimeout of the receiver, which must be a timer receiver.
    void accept(IMsgReceiver* receiver) override;

    // The receiving side of one message timer. Start, stop and restart are allowed from any
    // thread; onTimeout runs on the receiver's thread (the framework thread that built it). A tick
    // belongs to the run that expired: expiries that come while a tick of the same run waits are
    // dropped, so a cyclic timer whose thread was blocked for several periods times out once. A
    // tick that was queued before the timer was stopped or restarted is swallowed without
    // onTimeout; a new run that expires while such a tick waits queues its own behind it, so
    // what reached the receiver in between is handled first. At most two ticks wait.
    class CMsgTimerReceiver : public IMsgReceiver {
    public:
        // Who decides that the timer runs, for the tries below: a part that a configuration or a
        // screen sets up takes any free slot; an outside request (a script's command, a PC's
        // write) leaves CMsgTimerTable::kReservedSlots free for the machine's own timers.
        enum class Requester { configuration, outside };

        ~CMsgTimerReceiver() override;

        // One-shot timer: onTimeout once after ms, then the timer is stopped. The time is rounded
        // down to whole ticks (at least one); 65536 ticks or more, starting a timer that runs, or
        // more than 60 timers running in the process stop the program.
        void startTimeout(std::uint32_t ms);
        // Cyclic timer: onTimeout every ms until stopped; the same rules.
        void startCyclicTimer(std::uint32_t ms);
        // The same, but with all 60 timers of the process running (for an outside request: with
        // no more than the reserved slots free) it starts nothing and answers false: for a caller
        // whose input (a script, a configuration, a peer) decides how many run.
        bool tryStartCyclicTimer(std::uint32_t ms, Requester requester = Requester::configuration);
        // The one-shot timer the same way.
        bool tryStartTimeout(std::uint32_t ms, Requester requester = Requester::configuration);
        // Stops a running timer; nothing happens when none runs.
        void stopTimer();
        bool isTimerRunning() const;

        // Called by the timer table on the tick thread, under the table's mutex, when the timer
        // expires: queues the tick on the receiver thread unless one of this run is queued.
        void onTick(IMessage* message);
        // Runs on the receiver's thread: a tick of the current run calls onTimeout (a one-shot
        // timer is stopped first); any other tick is swallowed.
        void receive(IMessage* message) override;

        // Microseconds from the moment the last tick was queued to now: how long a tick waited in
        // the thread's queue (the thread watchdog measures with it).
        std::int64_t getTickLatency() const;

        virtual void onTimeout(CMsgTimer* message) = 0;

    protected:
        // Binds to the calling framework thread (see IMsgReceiverThread); no channel.
        CMsgTimerReceiver();

    private:
        void start(std::uint32_t ms, bool oneShot);
        // start, unless the requester finds no slot it may take: then false.
        bool tryStart(std::uint32_t ms, bool oneShot, Requester requester);

        // The most ticks of one receiver in its thread's queue: one left from an earlier run and
        // one of the current run (see NOTE 1 in the .cpp).
        static constexpr std::uint8_t kMostQueuedTicks = 2;

        // Guarded by the timer table's mutex.
        bool m_oneShot = false;
        std::uint8_t m_queuedTicks = 0;
        std::int16_t m_slot = -1;
        // Counts the starts; the last tick queued belongs to the run m_queuedRun, any before it to
        // earlier runs.
        std::uint32_t m_run = 0;
        std::uint32_t m_queuedRun = 0;
        // Written on the tick thread, read by any thread.
        std::atomic<std::int64_t> m_tickTime{0};
    };
};

} // namespace MSGI
