#pragma once
// A re-entrant mutex made by the framework's operating-system factory, for shared tables that
// guard themselves with CMutexGuard. Usable from any thread; owned by the object it guards.
#include <memory>

class FwOsMutex;

namespace BTI {

class CMutex {
public:
    CMutex();
    ~CMutex();

    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    // The same thread may lock again; each lock needs its unlock.
    void lock();
    void unlock();

private:
    std::unique_ptr<FwOsMutex> m_mutex;
};

} // namespace BTI
