#pragma once
// A shared pointer for any class: the count lives in a pooled CCountHolder, and the last pointer
// to let go deletes the object (through its virtual destructor when T is a base). Copies of one
// pointer may be made and dropped on different threads; a single pointer object must not be
// assigned by two threads at once. Empty pointers own an empty holder each.
#include "framework/MMU/CGenericRcPtrBase.h"
#include "messaging/TCSI/assertionFailed.h"

#include <type_traits>

namespace MMU {

template <class T>
class CGenericRcPtr : public CGenericRcPtrBase {
public:
    CGenericRcPtr() = default;
    // Takes ownership of the object. Explicit: a second pointer made from the same raw pointer
    // would have a count of its own and delete the object twice; share by copying instead.
    explicit CGenericRcPtr(T* object) : CGenericRcPtrBase(toVoid(object)) {}
    CGenericRcPtr(const CGenericRcPtr& other) = default;
    ~CGenericRcPtr() { dispose(releaseStep()); }

    CGenericRcPtr& operator=(const CGenericRcPtr& other)
    {
        dispose(assign(other));
        return *this;
    }
    // Takes ownership of the object; nothing when it is the object held already.
    CGenericRcPtr& operator=(T* object)
    {
        dispose(assign(toVoid(object)));
        return *this;
    }

    // Unchecked.
    T* get() const { return static_cast<T*>(object()); }

    // An empty pointer stops the program.
    T* operator->() const
    {
        TCSI_ASSERT_AT(hasHolder() && object() != nullptr, 207);
        return get();
    }
    T& operator*() const { return *operator->(); }

private:
    static void* toVoid(T* object) { return const_cast<std::remove_cv_t<T>*>(object); }
    static void dispose(void* object) { delete static_cast<T*>(object); }
};

} // namespace MMU
