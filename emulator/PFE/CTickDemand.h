#pragma once
// Package-internal: whether the emulator's 10 ms tick has work. The tick's receivers that need the
// next tick too say so while they take one (keep); work that begins between ticks (a pulse, a
// queued reply, a rotor set turning) asks for ticks (request). The ticker stops after a tick that
// no receiver kept and no request followed, so that the emulated hardware at rest does not wake
// the emulator's thread and the tick thread 100 times a second; the next request starts it again
// on the requesting thread. A tick that the ticker would have sent while at rest would have
// changed nothing: every receiver keeps the tick as long as one could change a value.
// Thread: keep and the ticker's calls on the ticking thread (the emulator's); request on any
// thread, also under the expression lock: its lock is taken after that one, and the start it
// makes takes only the message timers' table lock. One per process (instance); tests make their own.
#include <atomic>
#include <cstdint>
#include <mutex>

namespace PFE {

class CTickDemand {
public:
    // How the ticker is stopped and started again. start must not wait for another thread.
    struct Control {
        void (*start)(void* ticker) = nullptr;
        void (*stop)(void* ticker) = nullptr;
        void* ticker = nullptr;
    };

    // The demand that the nodes of the emulator's network and its ticker share.
    static CTickDemand& instance();

    // The ticker that runs now (its timer running). With a null start it unbinds: once that has
    // returned, no request starts the old ticker any more.
    void bind(const Control& control);
    // Before the tick is sent.
    void beginTick();
    // After the tick's receivers ran: false when it stopped the ticker (through stop), true when
    // the tick goes on.
    bool endTick();

    // A receiver of the running tick needs the next one too.
    void keep() { m_kept.store(true, std::memory_order_relaxed); }
    // Work that needs ticks from now on; starts a resting ticker.
    void request();

    // Whether the bound ticker rests; for tests.
    bool isResting() const { return m_resting.load(); }

private:
    std::mutex m_controlMutex; // guards m_control and the start it calls
    Control m_control;
    std::atomic<bool> m_kept{false};
    std::atomic<std::uint64_t> m_requests{0};
    // The ticker's count of requests at the start of its tick; ticking thread only.
    std::uint64_t m_requestsAtBegin = 0;
    // Set once the ticker has stopped; the one who clears it starts it again (see NOTE 1).
    std::atomic<bool> m_resting{false};
};

} // namespace PFE

// NOTE 1: the ticker stops its timer before it sets m_resting, and only the thread that turns
// m_resting back from true starts the timer, so a timer is never started while it runs, and a
// resting ticker is started once. A request counts first and looks at m_resting after; the ticker
// sets m_resting first and counts after (sequentially consistent both): either the ticker sees the
// request's count and takes its stop back, or the request sees the rest and starts the ticker.
