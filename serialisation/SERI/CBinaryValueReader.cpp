/*
 * Turns the raw little-endian number from readBits into each scalar type. The value is assigned
 * only on success, and since the returned reference allows chaining, a caller learns of a failure
 * from the reader's state and not from the call.
 */
#include "serialisation/SERI/CBinaryValueReader.h"

#include <bit>

namespace SERI {

BTI::ITypedReader& CBinaryValueReader::readUChar(unsigned char& value)
{
    if (std::uint64_t bits = 0; readBits(bits, 1)) {
        value = static_cast<unsigned char>(bits);
    }
    return *this;
}

BTI::ITypedReader& CBinaryValueReader::readChar(char& value)
{
    if (std::uint64_t bits = 0; readBits(bits, 1)) {
        value = static_cast<char>(static_cast<unsigned char>(bits));
    }
    return *this;
}

BTI::ITypedReader& CBinaryValueReader::readShort(std::int16_t& value)
{
    if (std::uint64_t bits = 0; readBits(bits, 2)) {
        // Narrowed to 16 unsigned bits first, then reinterpreted as signed: bytes FE FF arrive as
        // 0xFFFE and give -2.
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
    }
    return *this;
}

BTI::ITypedReader& CBinaryValueReader::readUShort(std::uint16_t& value)
{
    if (std::uint64_t bits = 0; readBits(bits, 2)) {
        value = static_cast<std::uint16_t>(bits);
    }
    return *this;
}

BTI::ITypedReader& CBinaryValueReader::readLong(std::int32_t& value)
{
    if (std::uint64_t bits = 0; readBits(bits, 4)) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
    return *this;
}

BTI::ITypedReader& CBinaryValueReader::readULong(std::uint32_t& value)
{
    if (std::uint64_t bits = 0; readBits(bits, 4)) {
        value = static_cast<std::uint32_t>(bits);
    }
    return *this;
}

BTI::ITypedReader& CBinaryValueReader::readFloat(float& value)
{
    if (std::uint64_t bits = 0; readBits(bits, 4)) {
        // The bit pattern is taken over without numeric conversion, so 0x3F800000 gives 1.0. The
        // cast to 32 bits is needed because bit_cast demands equal sizes.
        value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    }
    return *this;
}

BTI::ITypedReader& CBinaryValueReader::readDouble(double& value)
{
    if (std::uint64_t bits = 0; readBits(bits, 8)) {
        value = std::bit_cast<double>(bits);
    }
    return *this;
}

BTI::ITypedReader& CBinaryValueReader::readBool(bool& value)
{
    if (std::uint64_t bits = 0; readBits(bits, 2)) {
        // Tests both bytes, so 00 01, which is 0x0100, is true although its low byte is 0.
        value = bits != 0;
    }
    return *this;
}

} // namespace SERI
