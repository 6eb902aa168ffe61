/*
 * Sends a one-letter request and turns the fixed-length reply into a stored text; the reply's
 * letter is checked before its payload is looked at.
 */
#include "machine/ASL/CTextRequest.h"

#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace ASL {

void CTextRequest::request(IZRLFootCB* requester, IZrlCommandExecutor* executor, const char* letter)
{
    // The reply is one byte longer than the payload because the letter comes first, so the payload
    // length must not exceed kMaxPayload or m_reply overflows.
    send(requester, executor, letter, 1, m_reply.data(), m_payloadLength + 1, m_timeoutMs, false);
}

void CTextRequest::evaluateReply()
{
    const char letter = m_reply[0];
    if (!accepts(letter)) {
        onUnexpectedReply(m_className, letter);
        return;
    }
    std::string text(m_reply.data() + 1, m_payloadLength);
    const bool valid = std::all_of(text.begin(), text.end(), [](char character) {
        return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'Z') ||
               (character >= 'a' && character <= 'z');
    });
    if (!valid) {
        text = "Invalid";
    }
    TCSI_ASSERT(m_versions != nullptr);
    store(letter, text.c_str());
    reportDone();
}

} // namespace ASL
