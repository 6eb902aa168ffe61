#include "app/CShutdownRequest.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace APP {

CShutdownRequest::CShutdownRequest(std::chrono::milliseconds bound, ForcedEnd forcedEnd)
    : m_bound(bound), m_forcedEnd(std::move(forcedEnd))
{
}

CShutdownRequest::~CShutdownRequest()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_stopped.notify_all();
    if (m_watchdog.joinable()) {
        m_watchdog.join();
    }
}

void CShutdownRequest::request()
{
    std::unique_lock lock(m_mutex);
    if (m_requested) {
        lock.unlock();
        m_forcedEnd("a second request to end the program");
        return;
    }
    takeFirst();
}

void CShutdownRequest::requestUnlessRequested()
{
    std::lock_guard lock(m_mutex);
    if (m_requested) {
        return;
    }
    takeFirst();
}

void CShutdownRequest::attach(Action terminate)
{
    std::lock_guard lock(m_mutex);
    m_terminate = std::move(terminate);
    passOn();
}

void CShutdownRequest::detach()
{
    std::lock_guard lock(m_mutex);
    m_terminate = nullptr;
}

bool CShutdownRequest::isRequested() const
{
    std::lock_guard lock(m_mutex);
    return m_requested;
}

void CShutdownRequest::endProcess(const char* reason)
{
    // Plain writes: other threads may hold the stream locks of the C library.
    constexpr const char kPrefix[] = "kvd-emulator: ending at once: ";
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, kPrefix, sizeof kPrefix - 1);
    written = ::write(STDERR_FILENO, reason, std::strlen(reason));
    written = ::write(STDERR_FILENO, "\n", 1);
    std::_Exit(1);
}

// Called with the lock held: the first request starts the bound and goes to the system manager.
void CShutdownRequest::takeFirst()
{
    m_requested = true;
    m_watchdog = std::thread([this] { watchBound(); });
    passOn();
}

// Called with the lock held; the action only posts an event to the system manager.
void CShutdownRequest::passOn()
{
    if (m_requested && !m_passedOn && m_terminate) {
        m_passedOn = true;
        m_terminate();
    }
}

void CShutdownRequest::watchBound()
{
    std::unique_lock lock(m_mutex);
    if (m_stopped.wait_for(lock, m_bound, [this] { return m_stop; })) {
        return;
    }
    lock.unlock();
    m_forcedEnd("the orderly termination did not end in time");
}

} // namespace APP
