#include "machine/ASL/CResolutionRequest.h"

#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CZrlVersions.h"
#include "machine/ASL/IZRLFootCB.h"
#include "machine/ASL/IZrlCommandExecutor.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace ASL {

void CResolutionRequest::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, &m_letter, 1, m_reply.data(), static_cast<std::uint32_t>(m_reply.size()), kTimeoutMs,
         false);
}

void CResolutionRequest::clear()
{
    m_equalCount = 0;
    m_changedCount = 0;
    m_previous = {};
}

void CResolutionRequest::evaluateReply()
{
    TCSI_ASSERT(m_versions != nullptr);
    if (m_reply[0] != m_letter) {
        store(*m_versions, 0.0f);
        onUnexpectedReply(m_className, m_reply[0]);
        return;
    }
    std::array<std::uint8_t, 4> payload{};
    std::memcpy(payload.data(), m_reply.data() + 1, payload.size());
    if (payload == m_previous) {
        ++m_equalCount;
        if (m_equalCount < m_retryMax) {
            askAgain();
        } else {
            report();
        }
    } else {
        ++m_changedCount;
        if (m_changedCount == m_retryMax + 1) {
            clear();
            onUnexpectedReply(m_className, m_letter);
            return;
        }
        askAgain();
    }
    m_previous = payload;
}

void CResolutionRequest::askAgain()
{
    freeWriter();
    getExecutor()->onCommandFailed(this, getRequester());
}

void CResolutionRequest::report()
{
    const std::uint32_t bits =
        static_cast<std::uint32_t>(m_reply[1] & 0xFF) << 24 | static_cast<std::uint32_t>(m_reply[2] & 0xFF) << 16 |
        static_cast<std::uint32_t>(m_reply[3] & 0xFF) << 8 | static_cast<std::uint32_t>(m_reply[4] & 0xFF);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    store(*m_versions, value);
    getRequester()->onResolutionIs(value);
    char text[64];
    std::snprintf(text, sizeof text, "%s%g", m_traceName, static_cast<double>(value));
    g_trace.line(TCSI::kTraceInfo, text);
    finish();
}

} // namespace ASL
