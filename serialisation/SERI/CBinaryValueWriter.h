#pragma once
// The little-endian scalar values of the binary form, written through one primitive that the
// concrete writer gives (into a byte string, or into a compressed stream): the counterpart of
// CBinaryValueReader.
#include "framework/BTI/ITypedWriter.h"

#include <cstddef>
#include <cstdint>

namespace SERI {

class CBinaryValueWriter : public BTI::ITypedWriter {
public:
    // Values of 1, 2, 4 or 8 bytes, without alignment or tags.
    ITypedWriter& writeUChar(unsigned char value) override;
    ITypedWriter& writeChar(char value) override;
    ITypedWriter& writeShort(std::int16_t value) override;
    ITypedWriter& writeUShort(std::uint16_t value) override;
    ITypedWriter& writeLong(std::int32_t value) override;
    ITypedWriter& writeULong(std::uint32_t value) override;
    ITypedWriter& writeFloat(float value) override;
    ITypedWriter& writeDouble(double value) override;

protected:
    // Writes the low size bytes of bits (size at most 8), lowest first.
    virtual void writeBits(std::uint64_t bits, std::size_t size) = 0;
};

} // namespace SERI
