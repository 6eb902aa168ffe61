#pragma once
// One message received on a port of the serial protocol, read with the typed operations of the
// binary value form. While the message is under assembly its frames' payloads are appended in
// order of arrival; it is read only once complete. The buffer grows fourfold, but never beyond the
// bound given at construction, so that a message at the bound and the buffer it grows from never
// hold more than twice the bound; few reallocations keep long messages fast. Thread: assembled on
// the frame receiver's thread, then read by the port's user. Owned by its port until handed to the
// user.
#include "serialisation/SERI/CBinaryBufferReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SPDS {

class CSpdReader : public SERI::CBinaryBufferReader {
public:
    // The message begins with the bytes (copied); its buffer never grows beyond maxSize bytes
    // unless the bytes given need more.
    CSpdReader(const void* data, std::size_t length, std::size_t maxSize = SIZE_MAX);

    // Appends the bytes (copied) and puts the cursor back to the message's start.
    void append(const void* data, std::size_t length);
    // Gives back the room the buffer holds beyond the message, once it is complete: a message
    // that waits for its user then holds no more than its bytes. Puts the cursor back to the
    // message's start.
    void trim();
    std::size_t getSize() const { return m_bytes.size(); }
    // The bytes the buffer holds room for.
    std::size_t getCapacity() const { return m_bytes.capacity(); }

private:
    // The message's buffer comes from the counted heap uncleared: every byte is written by the
    // frames before it is read, and clearing a long message's buffer first would pass over its
    // megabytes once more.
    struct UnclearedBytes {
        using value_type = char;
        template <class U>
        struct rebind {
            using other = UnclearedBytes;
        };
        char* allocate(std::size_t count);
        void deallocate(char* bytes, std::size_t count) noexcept;
        bool operator==(const UnclearedBytes&) const = default;
    };

    std::vector<char, UnclearedBytes> m_bytes;
    std::size_t m_maxSize;
};

} // namespace SPDS
