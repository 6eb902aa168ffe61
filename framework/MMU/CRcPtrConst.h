#pragma once
// CRcPtr for a pointer to a const object; made from a CRcPtr as well. The object's addRef and
// release must be callable on a const object (CRefCounted's are: the count is bookkeeping,
// not state).
#include "framework/MMU/CRcPtr.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MMU {

template <class T>
class CRcPtrConst {
public:
    CRcPtrConst() = default;
    CRcPtrConst(const T* object) : m_object(object)
    {
        if (m_object != nullptr) {
            m_object->addRef();
        }
    }
    CRcPtrConst(const CRcPtrConst& other) : CRcPtrConst(other.m_object) {}
    CRcPtrConst(const CRcPtr<T>& other) : CRcPtrConst(other.get()) {}
    ~CRcPtrConst() { reset(); }

    CRcPtrConst& operator=(const CRcPtrConst& other) { return *this = other.m_object; }
    // As CRcPtr: the new object is referenced before the old one is released.
    CRcPtrConst& operator=(const T* object)
    {
        if (object == m_object) {
            return *this;
        }
        if (object != nullptr) {
            object->addRef();
        }
        const T* old = m_object;
        m_object = object;
        if (old != nullptr) {
            old->release();
        }
        return *this;
    }

    bool isNull() const { return m_object == nullptr; }
    // Unchecked.
    const T* get() const { return m_object; }

    // An empty pointer stops the program.
    const T* operator->() const
    {
        TCSI_ASSERT_AT(m_object != nullptr, 113);
        return m_object;
    }
    const T& operator*() const { return *operator->(); }

private:
    void reset()
    {
        const T* old = m_object;
        m_object = nullptr;
        if (old != nullptr) {
            old->release();
        }
    }

    const T* m_object = nullptr;
};

} // namespace MMU
