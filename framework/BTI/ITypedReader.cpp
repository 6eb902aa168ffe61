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
        const auto wanted = static_cast<std::int32_t>(std::min<std::size_t>(kBlock, length - bytes.size()));
        const std::int32_t read = readBlock(block, wanted);
        if (read <= 0 || !bytes.append(block, static_cast<std::size_t>(read))) {
            break;
        }
    }
    return static_cast<std::uint32_t>(bytes.size());
}

} // namespace BTI
