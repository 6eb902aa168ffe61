#pragma once
// The reference-counted base of every design iterator. A creator news an iterator (count 0) and
// hands it to a CIteratorAccess handle, which counts it; the iterator deletes itself when the last
// handle lets go. The count is a plain integer: an iterator belongs to one thread.
#include <cstdint>

namespace UEPI {

class IRCIterator {
public:
    virtual ~IRCIterator() = default;
    // Deletes the iterator.
    virtual void destroySelf() = 0;
    // The number of elements that a fresh pass yields.
    virtual int getCount() = 0;

    void addRef() { ++m_refCount; }
    // A release without a reference held is a fatal error. Destroys the iterator at 0.
    void release();
    std::int32_t getRefCount() const { return m_refCount; }

private:
    std::int32_t m_refCount = 0;
};

} // namespace UEPI
