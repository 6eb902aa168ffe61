#pragma once
// Base of objects that count their own references: a 16-bit count changed only through the OS
// services' counter operations, so that holders on several threads may add and release
// references. The last release disposes of the object. Held through CRcPtr or CRcPtrConst.
#include <cstdint>

namespace MMU {

class CRefCounted {
public:
    // Const: references may be held to const objects. More than 65535 references to one object
    // stop the program.
    void addRef() const;
    // Disposes of the object when this was the last reference; a release without a reference
    // stops the program.
    void release() const;
    // Exact only while no other thread adds or releases a reference (diagnostics and tests).
    std::uint16_t getRefCount() const { return __atomic_load_n(&m_refCount, __ATOMIC_RELAXED); }

protected:
    CRefCounted() = default;
    // A copy is a new object: nobody holds it yet.
    CRefCounted(const CRefCounted&) {}
    CRefCounted& operator=(const CRefCounted&) { return *this; }
    // Deleting an object that is still referenced stops the program.
    virtual ~CRefCounted();

    // Called by the last release. Deletes the object; a class that ends otherwise (hands
    // itself back to an owner, reports first) overrides it.
    virtual void dispose() const;

private:
    mutable std::uint16_t m_refCount = 0;
};

} // namespace MMU
