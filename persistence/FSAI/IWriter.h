#pragma once
// A file opened for writing, as the file-access factory hands it out. It exists even when the
// file could not be opened and then answers not in order. Destroying it closes the file.
// Thread: one user at a time.
#include <cstdint>

namespace FSAI {

class IWriter {
public:
    virtual ~IWriter() = default;
    // The current byte position, -1 when it cannot be told; the writer is in order afterwards
    // exactly when the position is valid.
    virtual std::int32_t tell() = 0;
    virtual bool isOk() const = 0;
    // Origin as in the C library: 0 from the start, 1 from the current position, 2 from the end.
    // The writer is in order afterwards when the seek succeeded.
    virtual void seek(std::int32_t offset, std::int32_t origin) = 0;
    // Writes the bytes and answers how many were written; not in order afterwards when an error
    // occurred.
    virtual std::uint32_t write(const void* data, std::uint32_t length) = 0;
};

} // namespace FSAI
