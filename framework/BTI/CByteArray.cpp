#include "framework/BTI/CByteArray.h"

#include "messaging/TCSI/assertionFailed.h"

#include <cstring>
#include <new>
#include <utility>

namespace BTI {

namespace {

// A block of size bytes for an array, null for 0 bytes. A size that the 16-bit length cannot
// hold would silently lose bytes, so it stops the program; so does a failed allocation, whose
// check the machine reports under the given line.
std::unique_ptr<std::uint8_t[]> allocateBlock(std::size_t size, std::int32_t allocationLine)
{
    TCSI_ASSERT(size <= CByteArray::kMaxSize);
    if (size == 0) {
        return nullptr;
    }
    std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[size]());
    TCSI_ASSERT_AT(bytes != nullptr, allocationLine);
    return bytes;
}

constexpr std::int32_t kConstructorAllocationLine = 29;
constexpr std::int32_t kSetSizeAllocationLine = 63;

} // namespace

CByteArray::CByteArray(std::size_t size)
    : m_data(allocateBlock(size, kConstructorAllocationLine)), m_size(static_cast<std::uint16_t>(size))
{
}

CByteArray::CByteArray(const CByteArray& other) : CByteArray(other.m_size)
{
    if (m_size > 0) {
        std::memcpy(m_data.get(), other.m_data.get(), m_size);
    }
}

CByteArray::CByteArray(CByteArray&& other) noexcept
    : m_data(std::move(other.m_data)), m_size(std::exchange(other.m_size, 0))
{
}

CByteArray& CByteArray::operator=(const CByteArray& other)
{
    if (this == &other) {
        return *this;
    }
    setSize(other.m_size);
    if (m_size > 0) {
        std::memcpy(m_data.get(), other.m_data.get(), m_size);
    }
    return *this;
}

CByteArray& CByteArray::operator=(CByteArray&& other) noexcept
{
    if (this != &other) {
        m_data = std::move(other.m_data);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

CByteArray::~CByteArray() = default;

void CByteArray::setSize(std::size_t size)
{
    m_data.reset();
    m_size = 0;
    m_data = allocateBlock(size, kSetSizeAllocationLine);
    m_size = static_cast<std::uint16_t>(size);
}

void CByteArray::attach(std::uint8_t* data, std::size_t size)
{
    TCSI_ASSERT(size <= kMaxSize);
    TCSI_ASSERT(data != nullptr || size == 0);
    if (data != m_data.get()) {
        m_data.reset(data);
    }
    m_size = static_cast<std::uint16_t>(size);
}

std::uint8_t* CByteArray::detach()
{
    m_size = 0;
    return m_data.release();
}

} // namespace BTI
