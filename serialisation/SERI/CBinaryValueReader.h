#pragma once
// The little-endian scalar values of the binary form, read through one primitive that the
// concrete reader gives (from memory, or from a file through a window). A failed read leaves
// the value as it was.
#include "framework/BTI/ITypedReader.h"

#include <cstddef>
#include <cstdint>

namespace SERI {

class CBinaryValueReader : public BTI::ITypedReader {
public:
    // Values of 1, 2, 4 or 8 bytes; a bool takes 2 bytes and is true when not 0.
    ITypedReader& readUChar(unsigned char& value) override;
    ITypedReader& readChar(char& value) override;
    ITypedReader& readShort(std::int16_t& value) override;
    ITypedReader& readUShort(std::uint16_t& value) override;
    ITypedReader& readLong(std::int32_t& value) override;
    ITypedReader& readULong(std::uint32_t& value) override;
    ITypedReader& readFloat(float& value) override;
    ITypedReader& readDouble(double& value) override;
    ITypedReader& readBool(bool& value) override;

protected:
    // Reads size bytes as a little-endian number into bits; false (bits untouched) when they
    // cannot be read.
    virtual bool readBits(std::uint64_t& bits, std::size_t size) = 0;
};

} // namespace SERI
