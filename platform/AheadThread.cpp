#include "platform/AheadThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <pthread.h>

namespace platform {

namespace {

// The host keeps a thread's name in 16 bytes with its terminating zero.
constexpr std::size_t kHostNameLength = 15;

} // namespace

struct AheadThread::Job {
    std::function<void()> work;
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
};

struct AheadThread::Queue {
    void run();
    void runJob(Job& job);

    std::string name;
    std::int32_t priority = kPriorityIdle;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Job>> jobs;
    bool ending = false;
    std::thread thread;
};

void AheadThread::Queue::run()
{
    pthread_setname_np(pthread_self(), name.substr(0, kHostNameLength).c_str());
    if (priority == kPriorityIdle) {
        runOnIdleCoresOnly();
    }
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return ending || !jobs.empty(); });
            if (jobs.empty()) {
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        runJob(*job);
    }
}

void AheadThread::Queue::runJob(Job& job)
{
    std::function<void()> work = std::move(job.work);
    try {
        work();
    } catch (...) {
        // Work ahead is only ever a head start: a job that fails leaves its result unmade,
        // and its queuer does the work itself at its first use. The next jobs still run.
    }
    // What the work holds goes on this thread, before its waiters go on.
    work = nullptr;
    std::lock_guard lock(job.mutex);
    job.done = true;
    job.ran.notify_all();
}

void AheadThread::Work::wait() const
{
    if (m_job == nullptr) {
        return;
    }
    std::unique_lock lock(m_job->mutex);
    m_job->ran.wait(lock, [this] { return m_job->done; });
}

AheadThread::AheadThread(std::string name, std::int32_t priority) : m_queue(std::make_unique<Queue>())
{
    m_queue->name = std::move(name);
    m_queue->priority = priority;
}

AheadThread::~AheadThread()
{
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->ending = true;
        m_queue->changed.notify_all();
    }
    if (m_queue->thread.joinable()) {
        m_queue->thread.join();
    }
}

AheadThread::Work AheadThread::post(std::function<void()> work)
{
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    std::lock_guard lock(m_queue->mutex);
    if (!m_queue->thread.joinable()) {
        try {
            m_queue->thread = std::thread([queue = m_queue.get()] { queue->run(); });
        } catch (const std::system_error&) {
            return Work();
        }
    }
    m_queue->jobs.push_back(job);
    m_queue->changed.notify_all();
    return Work(std::move(job));
}

} // namespace platform
