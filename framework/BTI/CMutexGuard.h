#pragma once
// Scope lock over a CMutex: locks in the constructor, unlocks in the destructor. The means by
// which message channels, parameter sets and other shared tables serialise their callers.
namespace BTI {

class CMutex;

class CMutexGuard {
public:
    explicit CMutexGuard(CMutex& mutex);
    ~CMutexGuard();

    CMutexGuard(const CMutexGuard&) = delete;
    CMutexGuard& operator=(const CMutexGuard&) = delete;

private:
    CMutex& m_mutex;
};

} // namespace BTI
