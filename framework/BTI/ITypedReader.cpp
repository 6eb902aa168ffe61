/*
 * Supplies fallback behaviour for readers that override only the pure virtual operations:
 * takeBytes builds on readBlock, skipBytes on readBytes and readBool on readShort.
 */
#include "framework/BTI/ITypedReader.h"

#include "framework/BTI/CByteBlock.h"

#include <algorithm>

namespace BTI {

ITypedReader& ITypedReader::readBool(bool& value)
{
    // Set beforehand: a read that stores nothing leaves 0, so the answer is false.
    std::int16_t stored = 0;
    readShort(stored);
    value = stored != 0;
    return *this;
}

std::uint32_t ITypedReader::takeBytes(CByteBlock& bytes, std::uint32_t length)
{
    bytes.clear();
    constexpr std::uint32_t kBlock = 2048;
    char block[kBlock];
    while (bytes.size() < length) {
        // For a length of 5000 the requests are 2048, 2048 and 904 bytes, so the cursor never
        // passes the length asked for.
        const auto wanted = static_cast<std::int32_t>(std::min<std::size_t>(kBlock, length - bytes.size()));
        const std::int32_t read = readBlock(block, wanted);
        // A short read does not end the loop, only one that yields nothing; skipBytes, by
        // contrast, stops at the first short read.
        if (read <= 0 || !bytes.append(block, static_cast<std::size_t>(read))) {
            break;
        }
    }
    return static_cast<std::uint32_t>(bytes.size());
}

const std::uint8_t* ITypedReader::viewBytes(std::int32_t& size) const
{
    size = 0;
    return nullptr;
}

std::int32_t ITypedReader::getBytesLeft() const
{
    return -1;
}

std::int32_t ITypedReader::skipBytes(std::int32_t length)
{
    std::uint8_t scratch[256];
    std::int32_t passed = 0;
    while (passed < length) {
        const std::int32_t wanted = length - passed < 256 ? length - passed : 256;
        const std::int32_t read = readBytes(scratch, wanted);
        passed += read > 0 ? read : 0;
        if (read < wanted) {
            break;
        }
    }
    return passed;
}

} // namespace BTI
