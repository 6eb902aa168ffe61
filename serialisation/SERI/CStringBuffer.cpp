/*
 * Appends go straight into the caller's string and its size is read afresh each time, so no
 * separate count can go stale.
 */
#include "serialisation/SERI/CStringBuffer.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IStringBufferCB.h"

namespace SERI {

CStringBuffer::CStringBuffer(std::string& target, IStringBufferCB* callback, std::int32_t threshold)
    : m_target(target), m_threshold(threshold), m_callback(callback)
{
}

void CStringBuffer::append(const char* bytes, std::int32_t length, bool notify)
{
    // Tested before the assertion, so an empty append may pass null.
    if (length <= 0) {
        return;
    }
    TCSI_ASSERT(bytes != nullptr);
    m_target.append(bytes, static_cast<std::size_t>(length));
    // Size is tested after appending: at threshold 0, even one byte notifies.
    if (!notify || m_callback == nullptr || m_inCallback || size() < m_threshold) {
        return;
    }
    m_inCallback = true;
    m_callback->onBufferFull();
    m_inCallback = false;
}

std::int32_t CStringBuffer::size() const
{
    return static_cast<std::int32_t>(m_target.size());
}

} // namespace SERI
