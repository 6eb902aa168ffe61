#include "host_link/SPDS/CSpdSendJob.h"

#include "host_link/SPDS/SpdFrame.h"

#include <utility>

namespace SPDS {

CSpdSendJob::CSpdSendJob(std::uint8_t type, std::string data, std::shared_ptr<SPDI::IProtokollCB> callback,
                         std::size_t heldBytes)
    : m_data(std::move(data)), m_type(type), m_callback(std::move(callback)), m_heldBytes(heldBytes)
{
}

std::unique_ptr<CSpdSendJob> CSpdSendJob::refused(std::uint8_t type, std::shared_ptr<SPDI::IProtokollCB> callback)
{
    auto job = std::make_unique<CSpdSendJob>(type, std::string(), std::move(callback));
    job->m_refused = true;
    return job;
}

bool CSpdSendJob::makeNextFrame(std::uint8_t reserved)
{
    if (m_lastFrameMade) {
        return false;
    }
    const std::size_t limit = maxFrameSize(m_type);
    const std::size_t remaining = m_data.size() - m_offset;
    std::size_t chunk = remaining;
    if (remaining + kFrameHeaderSize > limit) {
        chunk = limit - kFrameHeaderSize;
    } else {
        m_lastFrameMade = true;
    }
    const auto length = static_cast<std::uint32_t>(chunk);
    m_frame.clear();
    m_frame.reserve(kFrameHeaderSize + chunk);
    m_frame.push_back(static_cast<char>(m_type));
    m_frame.push_back(static_cast<char>(reserved));
    m_frame.push_back(static_cast<char>(m_lastFrameMade ? 1 : 0));
    for (int shift = 0; shift < 32; shift += 8) {
        m_frame.push_back(static_cast<char>((length >> shift) & 0xFF));
    }
    m_frame.append(m_data, m_offset, chunk);
    m_offset += chunk;
    return true;
}

void CSpdSendJob::restart()
{
    m_offset = 0;
    m_lastFrameMade = false;
    makeNextFrame(0);
}

} // namespace SPDS
