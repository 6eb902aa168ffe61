#pragma once
// The bytes that the TCP channel has received ahead of its user's requests: a ring of fixed
// capacity between one writer, the receiving worker, which fills the free space straight from the
// socket, and one reader, which copies bytes out into the user's receive buffers. The positions
// are kept under the channel's lock; the worker writes into the free space it was given outside
// that lock, since the reader only ever touches filled bytes and taking bytes never moves the
// place where the next ones go. Package-internal.
// Thread: the channel's lock holder, but for the worker's writes into the space it was given.
// Shared by the channel and the worker's read request, so that a worker still inside a receive
// on a connection that has just ended writes into memory that is still there.
#include <cstddef>
#include <memory>

namespace UCSWin32 {

class CReceiveRing {
public:
    // capacity above 0.
    explicit CReceiveRing(std::size_t capacity);

    CReceiveRing(const CReceiveRing&) = delete;
    CReceiveRing& operator=(const CReceiveRing&) = delete;

    // The free space where the next bytes go, in one piece (up to the ring's end); length 0 when
    // the ring is full.
    char* freeSpace(std::size_t& length);
    // The writer has put count bytes at the start of the free space; at most its length.
    void commit(std::size_t count);
    // Copies up to length of the oldest bytes to out and drops them from the ring; the count.
    std::size_t take(char* out, std::size_t length);

    std::size_t size() const { return m_filled; }
    std::size_t capacity() const { return m_capacity; }
    bool isFull() const { return m_filled == m_capacity; }

private:
    std::size_t m_capacity;
    std::unique_ptr<char[]> m_bytes;
    // The oldest byte, and how many follow it (wrapping at the end).
    std::size_t m_head = 0;
    std::size_t m_filled = 0;
};

} // namespace UCSWin32
