#pragma once
// The bytes of an EXP stream as the design reader takes them: from a streamer of a file, of the
// PC link or of a buffer. Thread: the reading one.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace UEPExp {

class IExpByteSource {
public:
    virtual ~IExpByteSource() = default;
    // Bytes are left to read.
    virtual bool hasMoreData() = 0;
    // Fills at most count bytes; answers how many.
    virtual std::int32_t readBytes(std::uint8_t* buffer, std::int32_t count) = 0;
    // The unread bytes, in place, of a source that holds them in memory, for a reader that walks
    // them there and then passes what it took with skip; null (size 0) for a source that has no
    // such view, which the reader then reads.
    virtual const std::uint8_t* view(std::size_t& size)
    {
        size = 0;
        return nullptr;
    }
    // Passes count bytes of the view as readBytes would have taken them.
    virtual void skip(std::size_t) {}
};

// The bytes of a buffer that the caller keeps alive.
class CExpByteBuffer : public IExpByteSource {
public:
    explicit CExpByteBuffer(const std::vector<std::uint8_t>& bytes) : m_data(bytes.data()), m_size(bytes.size()) {}
    CExpByteBuffer(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool hasMoreData() override { return m_position < m_size; }
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t count) override
    {
        std::int32_t read = 0;
        while (read < count && m_position < m_size) {
            buffer[read++] = m_data[m_position++];
        }
        return read;
    }
    const std::uint8_t* view(std::size_t& size) override
    {
        size = m_size - m_position;
        return m_data + m_position;
    }
    void skip(std::size_t count) override { m_position += count < m_size - m_position ? count : m_size - m_position; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

} // namespace UEPExp
