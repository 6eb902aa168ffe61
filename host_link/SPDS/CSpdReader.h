#pragma once
// One message received on a port of the serial protocol, read with the typed operations of the
// binary value form. While the message is under assembly its frames' payloads are appended in
// order of arrival; it is read only once complete. Thread: assembled on the frame receiver's
// thread, then read by the port's user. Owned by its port until handed to the user.
#include "serialisation/SERI/CBinaryBufferReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace SPDS {

class CSpdReader : public SERI::CBinaryBufferReader {
public:
    // The message begins with the bytes (copied).
    CSpdReader(const void* data, std::size_t length);

    // Appends the bytes (copied) and puts the cursor back to the message's start.
    void append(const void* data, std::size_t length);
    std::size_t getSize() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};

} // namespace SPDS
