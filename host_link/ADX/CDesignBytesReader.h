#pragma once
// A reader over bytes it owns: the file a StoreFile frame carried, taken from the frame at once
// and read later, on another thread, through the streamers. Used by one thread at a time.
#include "serialisation/SERI/CStringBufferReader.h"

#include <string>
#include <utility>

namespace ADX {

namespace detail {
// Holds the bytes before the reader over them is made.
struct CDesignBytesHolder {
    std::string bytes;
};
} // namespace detail

class CDesignBytesReader : private detail::CDesignBytesHolder, public SERI::CStringBufferReader {
public:
    explicit CDesignBytesReader(std::string bytes)
        : detail::CDesignBytesHolder{std::move(bytes)},
          SERI::CStringBufferReader(this->bytes.data(), static_cast<std::int32_t>(this->bytes.size()))
    {
    }
};

} // namespace ADX
