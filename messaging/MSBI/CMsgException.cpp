/*
 * Keeps its own copy of the info text, with null turned into an empty text because a std::string
 * must not be built from null.
 */
#include "messaging/MSBI/CMsgException.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgException::CMsgException(std::int32_t severity, std::int32_t code, const char* info)
    : m_code(code), m_info(info != nullptr ? info : ""), m_severity(severity)
{
}

void CMsgException::accept(IMsgHandler& handler) const
{
    handler.onMsgException(*this);
}

} // namespace MSBI
