#pragma once
// A block of bytes owned by value, the byte-block type that the typed readers and writers and
// the serialisation carry. Its length is a 16-bit number, so it holds at most 65535 bytes.
// Not guarded: one thread at a time.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace BTI {

class CByteArray {
public:
    // The most bytes an array can hold.
    static constexpr std::size_t kMaxSize = 0xFFFF;

    CByteArray() = default;
    // Allocates size bytes (set to 0). A size above kMaxSize is a programming error (assertion).
    explicit CByteArray(std::size_t size);
    CByteArray(const CByteArray& other);
    CByteArray(CByteArray&& other) noexcept;
    CByteArray& operator=(const CByteArray& other);
    CByteArray& operator=(CByteArray&& other) noexcept;
    ~CByteArray();

    // Frees the old block and allocates a new one of size bytes (set to 0); same limit as above.
    void setSize(std::size_t size);
    // Frees the old block and takes over data, which must come from new std::uint8_t[] and
    // hold size bytes (at most kMaxSize). Attaching the array's own block only changes its size.
    void attach(std::uint8_t* data, std::size_t size);
    // Gives the block away, null when empty; the caller frees it with delete[] or attaches it
    // to another array. The array is empty afterwards.
    [[nodiscard]] std::uint8_t* detach();

    const std::uint8_t* getData() const { return m_data.get(); }
    std::uint8_t* getData() { return m_data.get(); }
    std::uint16_t getSize() const { return m_size; }

private:
    std::unique_ptr<std::uint8_t[]> m_data;
    std::uint16_t m_size = 0;
};

} // namespace BTI
