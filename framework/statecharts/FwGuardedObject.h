#pragma once
// The framework's mutex holder and its scope lock, used by many packages for short critical
// sections. The mutex is re-entrant.
class FwOsMutex;

class FwGuardedObject {
public:
    FwGuardedObject();
    virtual ~FwGuardedObject();

    FwGuardedObject(const FwGuardedObject&) = delete;
    FwGuardedObject& operator=(const FwGuardedObject&) = delete;

    void lock();
    void unlock();

private:
    FwOsMutex* m_mutex = nullptr;
};

class FwLockGuard {
public:
    explicit FwLockGuard(FwGuardedObject* guarded) : m_guarded(guarded)
    {
        if (m_guarded != nullptr) {
            m_guarded->lock();
        }
    }
    ~FwLockGuard()
    {
        if (m_guarded != nullptr) {
            m_guarded->unlock();
        }
    }

    FwLockGuard(const FwLockGuard&) = delete;
    FwLockGuard& operator=(const FwLockGuard&) = delete;

private:
    FwGuardedObject* m_guarded;
};
