#pragma once
// The storage of one parsed XMLENV document: its elements, their attribute and child arrays and
// the texts of names and values, handed out from large blocks and released all together, so
// that a document costs a handful of heap blocks instead of several per element. What it holds
// is never destroyed one by one: only trivially destructible things go in. Owned by the parser
// of the document; used by the thread that parsed it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace SERI {

class CXMLENVArena {
public:
    CXMLENVArena() = default;
    ~CXMLENVArena();
    CXMLENVArena(const CXMLENVArena&) = delete;
    CXMLENVArena& operator=(const CXMLENVArena&) = delete;

    // size (more than 0) bytes at the alignment (a power of two, at most that of
    // std::max_align_t), valid until clear.
    void* allocate(std::size_t size, std::size_t alignment)
    {
        const std::uintptr_t start = (m_next + (alignment - 1)) & ~(alignment - 1);
        if (start < m_next || start + size < start || start + size > m_end) {
            return allocateInNewBlock(size, alignment);
        }
        m_next = start + size;
        return reinterpret_cast<void*>(start);
    }
    // A copy of text followed by a zero byte.
    const char* copyText(std::string_view text)
    {
        auto* copy = static_cast<char*>(allocate(text.size() + 1, 1));
        if (!text.empty()) {
            std::memcpy(copy, text.data(), text.size());
        }
        copy[text.size()] = '\0';
        return copy;
    }
    // Releases every block.
    void clear();

private:
    struct Block {
        void* start;
        std::size_t size;
    };

    void* allocateInNewBlock(std::size_t size, std::size_t alignment);
    // A block of its own for size bytes, not cleared.
    void* newBlock(std::size_t size);

    std::vector<Block> m_blocks;
    std::uintptr_t m_next = 0;
    std::uintptr_t m_end = 0;
    std::size_t m_nextBlockSize = 0;
};

} // namespace SERI
