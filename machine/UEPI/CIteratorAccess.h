#pragma once
// A handle to one reference-counted iterator (T is a pointer to an iterator interface). Callers
// hold handles on the stack, pass them by reference to receive an iterator and by value to hand
// one on; the iterator lives while a handle holds it. Thread: the iterator's.

namespace UEPI {

template <class T>
class CIteratorAccess {
public:
    CIteratorAccess() = default;
    CIteratorAccess(const CIteratorAccess& other) { setIterator(other.m_iterator); }
    CIteratorAccess& operator=(const CIteratorAccess& other)
    {
        setIterator(other.m_iterator);
        return *this;
    }
    virtual ~CIteratorAccess()
    {
        if (m_iterator != nullptr) {
            m_iterator->release();
        }
        m_iterator = nullptr;
    }

    // Takes it over (counted); the one held before is released. The same iterator changes nothing.
    void setIterator(T iterator)
    {
        if (iterator == m_iterator) {
            return;
        }
        // Counted before the old one goes, in case the new one is reached only through the old.
        if (iterator != nullptr) {
            iterator->addRef();
        }
        T old = m_iterator;
        m_iterator = iterator;
        if (old != nullptr) {
            old->release();
        }
    }
    T get() const { return m_iterator; }

private:
    T m_iterator = nullptr;
};

} // namespace UEPI
