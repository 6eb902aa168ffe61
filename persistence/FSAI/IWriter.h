#pragma once
// A file opened for writing, as the file-access factory hands it out. It exists even when the
// file could not be opened and then answers not in order. Destroying it closes the file.
// Thread: one user at a time.
#include <cstdint>

namespace FSAI {

class IWriter {
public:
    virtual ~IWriter() = default;
    virtual std::int32_t getPosition() = 0;
    virtual bool isOk() const = 0;
    // Origin as in the C library: 0 from the start, 1 from the current position, 2 from the end.
    virtual void seek(std::int32_t offset, std::int32_t origin) = 0;
    // Writes the bytes; not in order afterwards when an error occurred.
    virtual void write(const void* data, std::uint32_t length) = 0;
};

} // namespace FSAI
