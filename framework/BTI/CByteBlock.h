#pragma once
// Bytes in one block of the counted heap that moves from owner to owner without a copy: a long
// message joined from its frames travels in one such block from the link to the file it is stored
// in. The block grows through the C library's realloc, which moves a large block by its pages
// rather than by its bytes, so a buffer that grows to megabytes is never held twice on the way.
// Its bytes are never cleared: the owner writes every byte before it reads it. Bytes dropped from
// the front leave their room before the first byte, so that cutting a message's header off its
// megabytes moves nothing. Thread: one at a time.
#include <cstddef>

namespace BTI {

class CByteBlock {
public:
    CByteBlock() = default;
    ~CByteBlock();
    CByteBlock(CByteBlock&& other) noexcept;
    CByteBlock& operator=(CByteBlock&& other) noexcept;
    CByteBlock(const CByteBlock&) = delete;
    CByteBlock& operator=(const CByteBlock&) = delete;

    char* data() { return m_data + m_front; }
    const char* data() const { return m_data + m_front; }
    std::size_t size() const { return m_size; }
    // The room from the first byte on.
    std::size_t capacity() const { return m_capacity - m_front; }
    bool empty() const { return m_size == 0; }

    // Room for at least `bytes` bytes in all; false, with nothing changed, when it was refused.
    bool reserve(std::size_t bytes);
    // Holds exactly `count` bytes: the first ones are kept, those added are not cleared (the owner
    // writes them before it reads them), and the room grows to exactly what they need; false,
    // with nothing changed, when the room was refused. For a read of a known size into data().
    bool resize(std::size_t count);
    // Appends the bytes, doubling the room when it is short (or growing it to exactly what they
    // need where twice is refused); false, with nothing changed, when the room was refused.
    bool append(const void* bytes, std::size_t count);
    // Puts the bytes before the first ones; false, with nothing changed, when the room was refused.
    bool prepend(const void* bytes, std::size_t count);
    // Drops the first `count` bytes (all of them when there are fewer); the rest stays where it is.
    void dropFront(std::size_t count);
    // Keeps the first `count` bytes.
    void truncate(std::size_t count);
    // Gives back the room before and beyond the bytes.
    void shrinkToFit();
    // Gives the block back.
    void clear();

private:
    // Moves the bytes to the block's start, taking the room of the dropped ones back.
    void moveToStart();

    char* m_data = nullptr;
    // The bytes dropped from the front: the first byte lies this far into the block.
    std::size_t m_front = 0;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace BTI
