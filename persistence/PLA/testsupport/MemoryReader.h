/*
 * Serves reads from a string it owns, through one position that read advances and seek sets. The
 * end of the data shows as a short or empty read, since isOk stays true.
 */
#pragma once
// For the tests and fuzz targets: a file in memory read through the file-access reader interface.
#include "persistence/FSAI/IReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace platest {

class MemoryReader : public FSAI::IReader {
public:
    explicit MemoryReader(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::int32_t tell() override { return static_cast<std::int32_t>(m_position); }
    bool isOk() const override { return true; }
    std::uint32_t read(void* buffer, std::uint32_t length) override
    {
        // With 10 bytes and position 8, a length of 5 gives 2. At or past the end the result is 0,
        // and the unsigned subtraction is not reached.
        const std::size_t n =
            m_position < m_bytes.size() ? std::min<std::size_t>(length, m_bytes.size() - m_position) : 0;
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return static_cast<std::uint32_t>(n);
    }
    void seek(std::int32_t offset, std::int32_t origin) override
    {
        // An origin other than 0 or 1 counts from the end.
        const std::int64_t base = origin == 0   ? 0
                                  : origin == 1 ? static_cast<std::int64_t>(m_position)
                                                : static_cast<std::int64_t>(m_bytes.size());
        // A target before the start becomes 0, while one past the end is kept.
        m_position = static_cast<std::size_t>(std::max<std::int64_t>(0, base + offset));
    }

private:
    std::string m_bytes;
    std::size_t m_position = 0;
};

} // namespace platest
