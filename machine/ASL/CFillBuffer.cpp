/*
 * Sends one page as 'M', word count and data, and reports done only if the reply repeats the count
 * and gives the matching start and end addresses. The page given to execute must still be set when
 * evaluateReply runs, since the addresses are checked against it. A wrong reply or a stream error
 * fails the command at once.
 */
#include "machine/ASL/CFillBuffer.h"

#include "machine/ASL/CPage.h"
#include "machine/ASL/CZRLReader.h"
#include "machine/ASL/IZRLFootCB.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

namespace {

std::uint16_t word(char high, char low)
{
    // Without the masks a negative char, such as 0x80 where char is signed, would sign-extend and
    // overwrite the high byte.
    return static_cast<std::uint16_t>((high & 0xFF) << 8 | (low & 0xFF));
}

} // namespace

void CFillBuffer::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    TCSI_ASSERT(m_page != nullptr);
    const std::uint32_t size = m_page->getSize();
    TCSI_ASSERT(size >= 1 && size <= CPage::kMaxPageBytes);
    m_wordCount = size / 2;
    m_frame[0] = 'M';
    m_frame[1] = static_cast<char>(m_wordCount);
    for (std::uint32_t i = 0; i < 2 * m_wordCount; ++i) {
        m_frame[2 + i] = static_cast<char>(m_page->getByte(i));
    }
    send(requester, executor, m_frame.data(), 2 + 2 * m_wordCount, m_reply.data(),
         static_cast<std::uint32_t>(m_reply.size()), 2000, false);
}

void CFillBuffer::evaluateReply()
{
    // Addresses compare modulo 65536: start 0xFFC0 with 64 words expects end 0x0000.
    const std::uint16_t start = static_cast<std::uint16_t>(m_page->getAddress());
    if (static_cast<std::uint8_t>(m_reply[0]) == m_wordCount && word(m_reply[1], m_reply[2]) == start &&
        word(m_reply[3], m_reply[4]) == static_cast<std::uint16_t>(start + m_wordCount)) {
        reportDone();
        return;
    }
    getReader()->reset();
    failAtOnce();
}

void CFillBuffer::onStreamError(bool)
{
    failAtOnce();
}

void CFillBuffer::failAtOnce()
{
    freeWriter();
    getRequester()->onCommandFailed();
    finish();
}

} // namespace ASL
