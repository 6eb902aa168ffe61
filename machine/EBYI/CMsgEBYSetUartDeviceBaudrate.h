#pragma once
// Sets the baud rate of a UART device of the embroidery module. Nothing in this system sends or
// receives it.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>
#include <utility>

namespace EBYI {

class CMsgEBYSetUartDeviceBaudrate : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYSetUartDeviceBaudrate, onMsgEBYSetUartDeviceBaudrate)

    CMsgEBYSetUartDeviceBaudrate() = default;
    CMsgEBYSetUartDeviceBaudrate(const std::string& uartDeviceName, std::int32_t baudrate)
        : m_uartDeviceName(uartDeviceName), m_baudrate(baudrate)
    {
    }

    std::string getUartDeviceName() const { return m_uartDeviceName; }
    std::int32_t getBaudrate() const { return m_baudrate; }

private:
    std::string m_uartDeviceName;
    std::int32_t m_baudrate = 0;
};

} // namespace EBYI
