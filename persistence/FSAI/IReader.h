#pragma once
// A file opened for reading, as the file-access factory hands it out. It exists even when the
// file could not be opened and then answers not in order. Destroying it closes the file.
// Thread: one user at a time.
#include <cstdint>

namespace FSAI {

class IReader {
public:
    virtual ~IReader() = default;
    // The current byte position; a failure leaves the reader not in order.
    virtual std::int32_t getPosition() = 0;
    // The last operation succeeded; false after an error or at the end of the file.
    virtual bool isOk() const = 0;
    // Reads up to length bytes and answers how many were read; the reader stays in order only
    // when no error occurred and the end of the file was not met. A null buffer is a fatal error.
    virtual std::uint32_t read(void* buffer, std::uint32_t length) = 0;
    // Origin as in the C library: 0 from the start, 1 from the current position, 2 from the end.
    virtual void seek(std::int32_t offset, std::int32_t origin) = 0;
};

} // namespace FSAI
