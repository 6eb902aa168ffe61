#pragma once
// The type-free part of CGenericRcPtr: the count holder and the steps that add and drop a
// reference. The typed template on top only deletes the object. Thread: see CGenericRcPtr.
#include <cstdint>

namespace MMU {

class CCountHolder;

class CGenericRcPtrBase {
public:
    bool isNull() const;
    // Exact only while no other thread copies or drops a pointer to the object.
    std::uint16_t getRefCount() const;

protected:
    // A new empty holder.
    CGenericRcPtrBase();
    // A new holder for the object (null gives an empty one), holding one reference.
    explicit CGenericRcPtrBase(void* object);
    // Shares the other's holder; an empty other gives a new empty holder of this pointer's own.
    CGenericRcPtrBase(const CGenericRcPtrBase& other);
    ~CGenericRcPtrBase() = default;

    CGenericRcPtrBase& operator=(const CGenericRcPtrBase&) = delete;

    // Each of the next three returns the object that the derived pointer must delete, because
    // this pointer held its last reference; null otherwise. The holder is already gone then, so
    // the deletion may do anything, including destroying this pointer.

    // Drops the reference and the holder; the pointer has no holder afterwards.
    void* releaseStep();
    // Takes the other's object, then drops the old one (see NOTE 1 in the .cpp).
    void* assign(const CGenericRcPtrBase& other);
    void* assign(void* object);

    void* object() const;
    bool hasHolder() const { return m_countHolder != nullptr; }

private:
    static CCountHolder* holderFor(const CGenericRcPtrBase& other);
    // Drops the holder's reference; the object when it was the last one, else null.
    static void* dropHolder(CCountHolder* holder);
    void addRefStep();
    // Swaps in the new holder and drops the old one's reference.
    void* replaceHolder(CCountHolder* holder);

    CCountHolder* m_countHolder;
};

} // namespace MMU
