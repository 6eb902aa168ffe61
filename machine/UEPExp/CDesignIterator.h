#pragma once
// Walks a chain of designs from its first one. No reset: a new pass takes a new iterator.
// Thread: the designs'. Heap iterators live while a CIteratorAccess handle holds them.
#include "machine/UEPI/IDesignIterator.h"

namespace UEPExp {

class CDesign;

class CDesignIterator : public UEPI::IDesignIterator {
public:
    // An iterator over nothing.
    CDesignIterator() = default;
    explicit CDesignIterator(CDesign* first) : m_cursor(first), m_first(first) {}

    void destroySelf() override { delete this; }
    int getCount() override;
    UEPI::IDesign* current() override;
    UEPI::IDesign* next() override;

private:
    CDesign* m_cursor = nullptr;
    CDesign* m_first = nullptr;
};

} // namespace UEPExp
