#include "messaging/MSBI/CMsgUIMessageBox.h"

#include "messaging/MSBI/IMsgHandler.h"

#include <atomic>

namespace MSBI {

namespace {

// One counter for both constructors (see NOTE 1); boxes are made on any thread.
std::atomic<std::int32_t> g_lastBoxId{0};

std::int32_t nextBoxId()
{
    return g_lastBoxId.fetch_add(1, std::memory_order_relaxed) + 1;
}

const char* orEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

CMsgUIMessageBox::CMsgUIMessageBox(std::int32_t kind, const char* message, std::int32_t* boxId, const char* textKey)
    : m_kind(kind), m_boxId(nextBoxId()), m_message(orEmpty(message)), m_textKey(orEmpty(textKey))
{
    if (boxId != nullptr) {
        *boxId = m_boxId;
    }
}

CMsgUIMessageBox::CMsgUIMessageBox(const char* message, const char* textKey)
    : m_kind(0), m_boxId(nextBoxId()), m_message(orEmpty(message)), m_textKey(orEmpty(textKey))
{
}

void CMsgUIMessageBox::accept(IMsgHandler& handler) const
{
    handler.onMsgUIMessageBox(*this);
}

} // namespace MSBI

// NOTE 1: with a counter per constructor the first box of each kind of construction would both
// get id 1, and an answer (message 37) to one of them would also match the other.
