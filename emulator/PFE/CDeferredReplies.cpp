#include "emulator/PFE/CDeferredReplies.h"

#include "emulator/PFE/CTickDemand.h"
#include "emulator/PFE/PFETrace.h"
#include "messaging/TCSI/TraceLevels.h"

#include <algorithm>
#include <utility>

namespace PFE {

CDeferredReplies::CDeferredReplies(std::string owner, Delivery delivery)
    : m_owner(std::move(owner)), m_delivery(std::move(delivery))
{
    setSynchronous(true);
}

CDeferredReplies::~CDeferredReplies() = default;

bool CDeferredReplies::queue(const std::uint8_t* data, std::size_t length, std::uint32_t ticks)
{
    bool queued = true;
    {
        std::lock_guard lock(m_mutex);
        if (m_count < kCapacity && length <= kMaxReplyLength) {
            Reply& reply = m_replies[m_count++];
            std::copy_n(data, length, reply.bytes.begin());
            reply.length = length;
            reply.ticksLeft = std::max<std::uint32_t>(ticks, 1);
        } else {
            queued = false;
        }
    }
    if (queued) {
        CTickDemand::instance().request();
        return true;
    }
    g_trace.line(TCSI::kTraceWarning, m_owner + ": a delayed reply of " + std::to_string(length) +
                                          " bytes is dropped: " + std::to_string(kCapacity) +
                                          " replies wait already, or it is too long");
    return false;
}

void CDeferredReplies::clear()
{
    std::lock_guard lock(m_mutex);
    m_count = 0;
}

std::size_t CDeferredReplies::waiting() const
{
    std::lock_guard lock(m_mutex);
    return m_count;
}

void CDeferredReplies::onMsgPFETick(CMsgPFETick*)
{
    std::array<Reply, kCapacity> due;
    std::size_t dueCount = 0;
    std::size_t kept = 0;
    {
        std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_count; ++i) {
            Reply& reply = m_replies[i];
            if (--reply.ticksLeft == 0) {
                due[dueCount++] = reply;
            } else {
                m_replies[kept++] = reply;
            }
        }
        m_count = kept;
    }
    if (kept != 0) {
        CTickDemand::instance().keep();
    }
    for (std::size_t i = 0; i < dueCount; ++i) {
        m_delivery(due[i].bytes.data(), due[i].length);
    }
}

} // namespace PFE
