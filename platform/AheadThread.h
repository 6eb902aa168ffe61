#pragma once
// Work done ahead of its first use, on a named host thread of its own: the program's start-up
// leaves a core idle while its steps wait on each other, and work that needs nothing of those
// steps (a listing, a library load, screen files read, a picture decoded, pages committed) is
// queued here instead of being done at its first use. The pieces of work run one after another in
// the order they were queued; whoever needs one's result waits for that piece (`Work::wait`)
// before it first uses it. The thread starts with the first piece queued and is joined in the
// destructor, which first lets every piece queued run to its end, so that no piece outlives what
// its owner destroys after it.
// Thread: work is queued from any thread, and the destructor runs once none queues any more; the
// work runs on the ahead thread. Owned by the object whose work it does, which destroys it before
// what the work touches.
#include "platform/PlatformThread.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class AheadThread {
    struct Queue;
    struct Piece;

public:
    // One piece of work as its queuer sees it.
    class Work {
    public:
        Work() = default;
        // False when nothing was queued: the thread could not be had, and the work is the
        // queuer's own again.
        bool queued() const { return m_piece != nullptr; }
        // Returns once the piece has run (at once when nothing was queued): what it wrote is
        // then seen by the waiting thread. Any thread, several at once.
        void wait() const;

    private:
        friend class AheadThread;
        explicit Work(std::shared_ptr<Piece> piece) : m_piece(std::move(piece)) {}
        std::shared_ptr<Piece> m_piece;
    };

    // name: the host thread's name (the host keeps 15 characters). priority: kPriorityIdle puts
    // the thread into the host's idle class, so that it runs only on a core no other thread
    // wants; any other number leaves it at the usual priority.
    explicit AheadThread(std::string name, std::int32_t priority = kPriorityIdle);
    // Runs what is still queued to its end, then joins the thread.
    ~AheadThread();

    AheadThread(const AheadThread&) = delete;
    AheadThread& operator=(const AheadThread&) = delete;

    // Queues the work; it may begin before this returns. An exception that the work throws ends
    // that piece only. Not queued when the host gives no thread.
    Work post(std::function<void()> work);

private:
    std::unique_ptr<Queue> m_queue;
};

} // namespace platform
