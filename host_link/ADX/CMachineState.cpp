#include "host_link/ADX/CMachineState.h"

#include "host_link/ADX/CMessage.h"

namespace ADX {

CMachineState::CMachineState(std::int32_t state) : m_state(state) {}

void CMachineState::writeTo(std::string& out) const
{
    out.clear();
    out.reserve(30);
    CMessage::appendLong(out, 12);
    out.append("MachineState");
    const std::size_t body = out.size();
    CMessage::appendLong(out, 0);
    CMessage::appendItem(out, "State", m_state == kStarted ? "Started" : "Unknown");
    CMessage::patchLength(out, body);
}

} // namespace ADX
