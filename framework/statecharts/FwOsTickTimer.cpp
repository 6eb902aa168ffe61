#include "framework/statecharts/FwOsTickTimer.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsThread.h"

#include <atomic>

// The loop's state belongs to the timer thread, which frees it when it ends: the timer object
// may be gone by then (deleted from its own callback, or given up after the end wait).
struct FwOsTickTimer::Loop {
    std::uint32_t periodMs;
    FwTickCallback callback;
    void* argument;
    std::atomic<bool> stop{false};
};

FwOsTickTimer::FwOsTickTimer(std::uint32_t periodMs, FwTickCallback callback, void* argument,
                             std::int32_t priority)
{
    m_loop = new Loop{periodMs, callback, argument};
    m_handle = platform::createThread(&FwOsTickTimer::run, m_loop, 0, true, &m_threadId);
    if (m_handle == nullptr) {
        delete m_loop;
        m_loop = nullptr;
        return;
    }
    platform::setThreadPriority(m_handle, priority);
    platform::resumeThread(m_handle);
}

FwOsTickTimer::~FwOsTickTimer()
{
    if (m_handle == nullptr) {
        return;
    }
    m_loop->stop.store(true);
    if (platform::currentThreadId() == m_threadId) {
        // Deleted from its own callback: the thread ends when the callback returns.
        fwEndCurrentThread(m_handle);
        return;
    }
    if (!FwOsServiceFactory::instance().waitOnThread(m_handle, 1000)) {
        platform::closeThreadHandle(m_handle);
    }
}

std::uint32_t FwOsTickTimer::run(void* raw)
{
    auto* loop = static_cast<Loop*>(raw);
    while (!loop->stop.load() && !platform::threadMustEnd()) {
        // An idle timer pauses a millisecond between calls rather than spinning: the host gives
        // an idle thread no less of the processor than the others.
        platform::sleepMs(loop->periodMs == 0 ? 1 : loop->periodMs);
        if (loop->stop.load() || platform::threadMustEnd()) {
            break;
        }
        loop->callback(loop->argument);
    }
    delete loop;
    return 0;
}
