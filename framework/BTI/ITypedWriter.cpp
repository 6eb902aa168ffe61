#include "framework/BTI/ITypedWriter.h"

#include "framework/BTI/CByteBlock.h"

namespace BTI {

ITypedWriter& ITypedWriter::writeCString(const char* text)
{
    // A string cannot be built from a null pointer; write what an empty text would write.
    return writeString(text != nullptr ? std::string(text) : std::string());
}

ITypedWriter& ITypedWriter::writeBool(bool value)
{
    return writeShort(static_cast<std::int16_t>(value ? 1 : 0));
}

void ITypedWriter::writeTaken(CByteBlock& bytes)
{
    if (bytes.empty()) {
        return;
    }
    writeBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

} // namespace BTI
