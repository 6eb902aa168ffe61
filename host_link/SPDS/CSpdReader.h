#pragma once
// One message received on a port of the serial protocol, read with the typed operations of the
// binary value form. While the message is under assembly its frames' payloads are appended in
// order of arrival; it is read only once complete. The buffer grows twofold, in place where the
// host can (BTI::CByteBlock), and never beyond the bound given at construction; few reallocations
// keep long messages fast. A reader of the message may take its bytes over whole (takeBytes), so
// that a file a PC sends is held once on its way to the device. Thread: assembled on the frame
// receiver's thread, then read by the port's user. Owned by its port until handed to the user.
#include "framework/BTI/CByteBlock.h"
#include "serialisation/SERI/CBinaryBufferReader.h"

#include <cstddef>
#include <cstdint>

namespace SPDS {

class CSpdReader : public SERI::CBinaryBufferReader {
public:
    // The message begins with the bytes (copied); its buffer never grows beyond maxSize bytes
    // unless the bytes given need more.
    CSpdReader(const void* data, std::size_t length, std::size_t maxSize = SIZE_MAX);

    // Appends the bytes (copied) and puts the cursor back to the message's start. A buffer that
    // cannot grow is a lack of memory (std::bad_alloc).
    void append(const void* data, std::size_t length);
    // Gives back the room the buffer holds beyond the message, once it is complete: a message
    // that waits for its user then holds no more than its bytes. Puts the cursor back to the
    // message's start.
    void trim();
    std::size_t getSize() const { return m_bytes.size(); }
    // The bytes the buffer holds room for.
    std::size_t getCapacity() const { return m_bytes.capacity(); }

    // Hands the message's block over: the bytes before the cursor are dropped from it and those
    // beyond `length` cut off; the reader is empty afterwards.
    std::uint32_t takeBytes(BTI::CByteBlock& bytes, std::uint32_t length) override;

private:
    BTI::CByteBlock m_bytes;
    std::size_t m_maxSize;
};

} // namespace SPDS
