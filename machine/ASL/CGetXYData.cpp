#include "machine/ASL/CGetXYData.h"

#include "machine/ASL/IZRLFootCB.h"

namespace ASL {

namespace {

std::int16_t signedWord(char high, char low)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((high & 0xFF) << 8 | (low & 0xFF)));
}

} // namespace

void CGetXYData::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    send(requester, executor, "Z", 1, m_reply.data(), 5, 100, false);
}

void CGetXYData::evaluateReply()
{
    if (m_reply[0] != 'Z') {
        onUnexpectedReply("CGetXYData", m_reply[0]);
        return;
    }
    m_x = signedWord(m_reply[1], m_reply[2]);
    m_y = signedWord(m_reply[3], m_reply[4]);
    if (!m_firstReadingDone) {
        m_firstReadingDone = true;
        m_x = 0;
        m_y = 0;
    }
    getRequester()->onXyDataIs(static_cast<std::int16_t>(m_x), static_cast<std::int16_t>(m_y));
    finish();
}

} // namespace ASL
