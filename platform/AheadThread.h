#pragma once
// Work done ahead of its first use, on a named host thread of its own: the program's start-up
// leaves a core idle while its steps wait on each other, and work that needs nothing of those
// steps (a listing, a library load, screen files read, a picture decoded, pages committed) is
// queued here instead of being done at its first use. The jobs run one after another in
// the order they were queued; whoever needs one's result waits for that job (`Work::wait`)
// before it first uses it. The thread starts with the first job queued and is joined in the
// destructor, which first lets every job queued run to its end, so that no job outlives what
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
    struct Job;

public:
    // One job as its queuer sees it.
    class Work {
    public:
        Work() = default;
        // False when nothing was queued: the thread could not be had, and the work is the
        // queuer's own again.
        bool queued() const { return m_job != nullptr; }
        // Returns once the job has run (at once when nothing was queued): what it wrote is
        // then seen by the waiting thread. Any thread, several at once.
        void wait() const;

    private:
        friend class AheadThread;
        explicit Work(std::shared_ptr<Job> job) : m_job(std::move(job)) {}
        std::shared_ptr<Job> m_job;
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
    // that job only. Not queued when the host gives no thread.
    Work post(std::function<void()> work);

private:
    std::unique_ptr<Queue> m_queue;
};

} // namespace platform
