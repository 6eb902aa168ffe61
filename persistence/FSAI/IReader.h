#pragma once
// A file opened for reading, as the file-access factory hands it out. It exists even when the
// file could not be opened and then answers not in order. Destroying it closes the file.
// Thread: one user at a time.
#include <cstdint>

namespace FSAI {

class IReader {
public:
    virtual ~IReader() = default;
    // The current byte position, -1 when it cannot be told; the reader is in order afterwards
    // exactly when the position is valid.
    virtual std::int32_t tell() = 0;
    // The last operation succeeded; false after an error or at the end of the file.
    virtual bool isOk() const = 0;
    // Reads up to length bytes and answers how many were read; the reader stays in order only
    // when no error occurred and the end of the file was not met. A null buffer is a fatal error.
    virtual std::uint32_t read(void* buffer, std::uint32_t length) = 0;
    // Origin as in the C library: 0 from the start, 1 from the current position, 2 from the end.
    // The reader is in order afterwards when the seek succeeded and did not stop at the end.
    virtual void seek(std::int32_t offset, std::int32_t origin) = 0;
};

} // namespace FSAI
