/*
 * Cuts one message, held as a string and an optional block behind it, into frames without first
 * joining the parts. m_offset counts the message bytes framed so far across both parts, and
 * m_lastFrameMade ends the cutting. Each successful makeNextFrames replaces the frames of the call
 * before, so those must be done with by then. The parts themselves are only read, which lets
 * restart begin again from the first byte.
 */
#include "host_link/SPDS/CSpdSendJob.h"

#include "host_link/SPDS/SpdFrame.h"

#include <algorithm>
#include <utility>

namespace SPDS {

CSpdSendJob::CSpdSendJob(std::uint8_t type, std::string data, std::shared_ptr<SPDI::IProtokollCB> callback,
                         std::size_t heldBytes)
    : m_data(std::move(data)), m_type(type), m_callback(std::move(callback)), m_heldBytes(heldBytes)
{
}

CSpdSendJob::CSpdSendJob(std::uint8_t type, std::string data, BTI::CByteBlock body,
                         std::shared_ptr<SPDI::IProtokollCB> callback, std::size_t heldBytes)
    : m_data(std::move(data)), m_body(std::move(body)), m_type(type), m_callback(std::move(callback)),
      m_heldBytes(heldBytes)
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
    return makeNextFrames(reserved, 0);
}

bool CSpdSendJob::makeNextFrames(std::uint8_t reserved, std::size_t batchBytes)
{
    // The flag decides, not the offset: an empty message stands at its end from the start but
    // still owes one frame.
    if (m_lastFrameMade) {
        return false;
    }
    m_frame.clear();
    const std::size_t limit = maxFrameSize(m_type);
    if (batchBytes != 0) {
        // Room for the remaining payload and one header per possible frame, capped by the batch:
        // 3000 bytes left, batch 4000 and limit 1893 give min(4000, 3000 + 7 * 3) = 3021.
        m_frame.reserve(std::min(batchBytes, messageSize() - m_offset + kFrameHeaderSize * (batchBytes / limit + 1)));
    }
    appendFrame(reserved);
    // The next frame is at most the type's limit long: it is appended only when a whole one fits.
    while (!m_lastFrameMade && m_frame.size() + limit <= batchBytes) {
        appendFrame(reserved);
    }
    return true;
}

void CSpdSendJob::appendFrame(std::uint8_t reserved)
{
    const std::size_t limit = maxFrameSize(m_type);
    const std::size_t remaining = messageSize() - m_offset;
    std::size_t chunk = remaining;
    // With limit 1893, 1886 bytes still fit into one last frame; 1887 give a full frame of 1886
    // and a last one of 1.
    if (remaining + kFrameHeaderSize > limit) {
        chunk = limit - kFrameHeaderSize;
    } else {
        m_lastFrameMade = true;
    }
    const auto length = static_cast<std::uint32_t>(chunk);
    m_frame.reserve(m_frame.size() + kFrameHeaderSize + chunk);
    m_frame.push_back(static_cast<char>(m_type));
    m_frame.push_back(static_cast<char>(reserved));
    m_frame.push_back(static_cast<char>(m_lastFrameMade ? 1 : 0));
    for (int shift = 0; shift < 32; shift += 8) {
        m_frame.push_back(static_cast<char>((length >> shift) & 0xFF));
    }
    // The payload from the data, then from the body where it reaches that far.
    const std::size_t fromData = m_offset < m_data.size() ? std::min(chunk, m_data.size() - m_offset) : 0;
    if (fromData > 0) {
        m_frame.append(m_data, m_offset, fromData);
    }
    if (chunk > fromData) {
        // The body's position is the message offset less the data's length: with 10 bytes of data
        // the first frame takes body bytes from 0, the next from 1876.
        m_frame.append(m_body.data() + (m_offset + fromData - m_data.size()), chunk - fromData);
    }
    m_offset += chunk;
}

void CSpdSendJob::restart(std::size_t batchBytes)
{
    m_offset = 0;
    m_lastFrameMade = false;
    makeNextFrames(0, batchBytes);
}

} // namespace SPDS
