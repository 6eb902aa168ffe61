#pragma once
// A reader over bytes it owns: the file a StoreFile frame carried, taken from the frame at once
// and read later, on another thread, through the streamers. Used by one thread at a time.
#include "framework/BTI/CByteBlock.h"
#include "serialisation/SERI/CStringBufferReader.h"

#include <string_view>
#include <utility>

namespace ADX {

namespace detail {
// Holds the bytes before the reader over them is made.
struct CDesignBytesHolder {
    BTI::CByteBlock bytes;
};

inline BTI::CByteBlock copiedBytes(std::string_view bytes)
{
    BTI::CByteBlock block;
    block.append(bytes.data(), bytes.size());
    return block;
}
} // namespace detail

class CDesignBytesReader : private detail::CDesignBytesHolder, public SERI::CStringBufferReader {
public:
    // Over the block, which it takes over.
    explicit CDesignBytesReader(BTI::CByteBlock bytes)
        : detail::CDesignBytesHolder{std::move(bytes)}, SERI::CStringBufferReader(
                                                            this->bytes.empty() ? "" : this->bytes.data(),
                                                            static_cast<std::int32_t>(this->bytes.size()))
    {
    }
    // Over a copy of the bytes.
    explicit CDesignBytesReader(std::string_view bytes) : CDesignBytesReader(detail::copiedBytes(bytes)) {}
};

} // namespace ADX
