#pragma once
// A message with one signed 32-bit argument ("Argument1"). No component sends or receives it;
// scripts and the PC link can create it by name, to check the messaging path.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace MSGI {

class CMsgXXXYYY : public IMessage {
    MSGI_MESSAGE(CMsgXXXYYY, onMsgXXXYYY)

    CMsgXXXYYY() = default;
    explicit CMsgXXXYYY(std::int32_t argument1) : m_argument1(argument1) {}

    std::int32_t getArgument1() const { return m_argument1; }

private:
    std::int32_t m_argument1 = 0;
};

} // namespace MSGI
