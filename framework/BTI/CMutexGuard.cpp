#include "framework/BTI/CMutexGuard.h"

#include "framework/BTI/CMutex.h"

namespace BTI {

// FIXME: locking is to be skipped while the operating-system services' skip-locking query is
// installed and answers true. The services of this platform install no such query (the entry
// of their function table stays empty), so the guard always locks.
CMutexGuard::CMutexGuard(CMutex& mutex) : m_mutex(mutex)
{
    m_mutex.lock();
}

CMutexGuard::~CMutexGuard()
{
    m_mutex.unlock();
}

} // namespace BTI
