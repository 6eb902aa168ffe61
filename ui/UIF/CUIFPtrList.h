#pragma once
// A list of pointers whose first N entries live inside the list itself. A generated screen makes
// thousands of widgets and models that each hold one or two looks, observers or actions; with
// the entries inside the object, making such a widget takes no heap block for them. Beyond N the
// entries move to a heap block that grows as a vector does. Iterators are plain pointers, so the
// standard algorithms (find, remove, replace) work on it as on a vector.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace UIF {

template <class T, std::size_t N>
class CUIFPtrList {
    static_assert(N > 0, "a list keeps at least one entry inside");

public:
    using iterator = T**;
    using const_iterator = T* const*;

    CUIFPtrList() = default;
    ~CUIFPtrList() { freeHeap(); }
    CUIFPtrList(const CUIFPtrList&) = delete;
    CUIFPtrList& operator=(const CUIFPtrList&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* operator[](std::size_t index) const { return m_data[index]; }
    T*& operator[](std::size_t index) { return m_data[index]; }
    iterator begin() { return m_data; }
    iterator end() { return m_data + m_size; }
    const_iterator begin() const { return m_data; }
    const_iterator end() const { return m_data + m_size; }

    void push_back(T* entry)
    {
        if (m_size == m_capacity) {
            grow();
        }
        m_data[m_size++] = entry;
    }
    // Removes the entries from first to last, keeping the order of the others.
    iterator erase(iterator first, iterator last)
    {
        const std::size_t tail = static_cast<std::size_t>(end() - last);
        if (first != last && tail != 0) {
            std::memmove(static_cast<void*>(first), static_cast<const void*>(last), tail * sizeof(T*));
        }
        m_size -= static_cast<std::uint32_t>(last - first);
        return first;
    }
    iterator erase(iterator position) { return erase(position, position + 1); }
    // Empties the list and gives a heap block back.
    void clear()
    {
        freeHeap();
        m_size = 0;
    }
    // Moves the entries into `other` (emptied first), leaving this list empty.
    void moveTo(CUIFPtrList& other)
    {
        other.clear();
        if (m_data == m_inline) {
            std::memcpy(static_cast<void*>(other.m_inline), static_cast<const void*>(m_inline), m_size * sizeof(T*));
        } else {
            other.m_data = m_data;
            other.m_capacity = m_capacity;
            m_data = m_inline;
            m_capacity = N;
        }
        other.m_size = m_size;
        m_size = 0;
    }

private:
    void grow()
    {
        const std::size_t capacity = static_cast<std::size_t>(m_capacity) * 2;
        T** data = static_cast<T**>(::operator new(capacity * sizeof(T*)));
        std::memcpy(static_cast<void*>(data), static_cast<const void*>(m_data), m_size * sizeof(T*));
        freeHeap();
        m_data = data;
        m_capacity = static_cast<std::uint32_t>(capacity);
    }
    void freeHeap()
    {
        if (m_data != m_inline) {
            ::operator delete(static_cast<void*>(m_data));
            m_data = m_inline;
            m_capacity = N;
        }
    }

    T** m_data = m_inline;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = N;
    T* m_inline[N] = {};
};

} // namespace UIF
