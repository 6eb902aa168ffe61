#pragma once
// The shared count of a CGenericRcPtr: the object and the number of pointers that hold it.
// Holders come from the "CCountHolder" pool of 5000 blocks (from the heap when it runs empty).
// Thread: any; the count changes only through the OS services' counter operations.
#include <cstddef>
#include <cstdint>

namespace MMU {

class CUntypedMemPool;

class CCountHolder {
public:
    // An empty holder (no object) or one for the object; the count starts at 0.
    CCountHolder() = default;
    explicit CCountHolder(void* object) : m_object(object) {}

    CCountHolder(const CCountHolder&) = delete;
    CCountHolder& operator=(const CCountHolder&) = delete;

    // Only for CCountHolder itself: any other size stops the program.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // Returns the new count.
    std::uint16_t addRef();
    // True when the holder is no longer needed: the count reached 0, or the holder is empty. An
    // empty holder with a count other than 0 stops the program.
    bool releaseRef();

    void* getObject() const { return m_object; }
    // Exact only while no other thread changes the count (diagnostics and tests).
    std::uint16_t getRefCount() const { return m_refCount; }

    // The pool the holders come from.
    static CUntypedMemPool& pool();

private:
    void* m_object = nullptr;
    std::uint16_t m_refCount = 0;
};

} // namespace MMU
