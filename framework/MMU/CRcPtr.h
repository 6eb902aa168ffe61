#pragma once
// A shared pointer to an object that keeps its own count (addRef, and release, which disposes of
// the object at 0; see CRefCounted). It holds nothing but the pointer. Copies may be made and
// dropped on different threads when the object counts under a lock; a single pointer object
// must not be assigned by two threads at once.
#include "messaging/TCSI/assertionFailed.h"

namespace MMU {

template <class T>
class CRcPtr {
public:
    CRcPtr() = default;
    // Not explicit: the count is in the object, so any number of pointers may be made from it.
    CRcPtr(T* object) : m_object(object)
    {
        if (m_object != nullptr) {
            m_object->addRef();
        }
    }
    CRcPtr(const CRcPtr& other) : CRcPtr(other.m_object) {}
    // Takes over the other's reference, which leaves it empty: no count changes.
    CRcPtr(CRcPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    ~CRcPtr() { reset(); }

    CRcPtr& operator=(const CRcPtr& other) { return *this = other.m_object; }
    // Takes over the other's reference and leaves it empty, then releases the old object: the
    // old one may own the pointer moved from (p = std::move(p->next)). Moving a pointer onto
    // itself changes nothing.
    CRcPtr& operator=(CRcPtr&& other) noexcept
    {
        if (&other == this) {
            return *this;
        }
        T* old = m_object;
        m_object = other.m_object;
        other.m_object = nullptr;
        if (old != nullptr) {
            old->release();
        }
        return *this;
    }
    // Nothing when it is the object held already. The new object is referenced before the old
    // one is released: the old one may own what the new one came from (p = p->next).
    CRcPtr& operator=(T* object)
    {
        if (object == m_object) {
            return *this;
        }
        if (object != nullptr) {
            object->addRef();
        }
        T* old = m_object;
        m_object = object;
        if (old != nullptr) {
            old->release();
        }
        return *this;
    }

    bool isNull() const { return m_object == nullptr; }
    // Unchecked.
    T* get() const { return m_object; }

    // An empty pointer stops the program.
    T* operator->() const
    {
        TCSI_ASSERT_AT(m_object != nullptr, 131);
        return m_object;
    }
    T& operator*() const { return *operator->(); }

private:
    void reset()
    {
        // Emptied before the release, which may destroy the object that holds this pointer.
        T* old = m_object;
        m_object = nullptr;
        if (old != nullptr) {
            old->release();
        }
    }

    T* m_object = nullptr;
};

} // namespace MMU
