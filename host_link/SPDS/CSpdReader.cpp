#include "host_link/SPDS/CSpdReader.h"

namespace SPDS {

CSpdReader::CSpdReader(const void* data, std::size_t length) : m_bytes(static_cast<const char*>(data), length)
{
    setBuffer(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
}

void CSpdReader::append(const void* data, std::size_t length)
{
    m_bytes.append(static_cast<const char*>(data), length);
    setBuffer(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
}

} // namespace SPDS
