/*
 * Reduces each scalar to its bit pattern and a byte count and hands both to writeBits, which the
 * concrete writer supplies.
 */
#include "serialisation/SERI/CBinaryValueWriter.h"

#include <bit>

namespace SERI {

BTI::ITypedWriter& CBinaryValueWriter::writeUChar(unsigned char value)
{
    writeBits(value, 1);
    return *this;
}

BTI::ITypedWriter& CBinaryValueWriter::writeChar(char value)
{
    writeBits(static_cast<unsigned char>(value), 1);
    return *this;
}

BTI::ITypedWriter& CBinaryValueWriter::writeShort(std::int16_t value)
{
    // Going through the unsigned type keeps the sign from filling the upper bits: -2 is passed as
    // 0xFFFE and written as FE FF.
    writeBits(static_cast<std::uint16_t>(value), 2);
    return *this;
}

BTI::ITypedWriter& CBinaryValueWriter::writeUShort(std::uint16_t value)
{
    writeBits(value, 2);
    return *this;
}

BTI::ITypedWriter& CBinaryValueWriter::writeLong(std::int32_t value)
{
    writeBits(static_cast<std::uint32_t>(value), 4);
    return *this;
}

BTI::ITypedWriter& CBinaryValueWriter::writeULong(std::uint32_t value)
{
    writeBits(value, 4);
    return *this;
}

BTI::ITypedWriter& CBinaryValueWriter::writeFloat(float value)
{
    // Passes the bits and not the rounded number: 1.0 is 0x3F800000, written as 00 00 80 3F.
    writeBits(std::bit_cast<std::uint32_t>(value), 4);
    return *this;
}

BTI::ITypedWriter& CBinaryValueWriter::writeDouble(double value)
{
    writeBits(std::bit_cast<std::uint64_t>(value), 8);
    return *this;
}

} // namespace SERI
