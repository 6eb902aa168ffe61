#include "framework/BTI/CMutexGuard.h"

#include "framework/BTI/CMutex.h"

namespace BTI {

// The guard would skip locking while the operating-system services' skip-locking query is
// installed and answers true. The services of this platform have no such query to install (the
// entry of their function table stays empty), so the guard always locks.
CMutexGuard::CMutexGuard(CMutex& mutex) : m_mutex(mutex)
{
    m_mutex.lock();
}

CMutexGuard::~CMutexGuard()
{
    m_mutex.unlock();
}

} // namespace BTI
