/*
 * Hands the device name and then the baud rate to a serialisation context as two named values.
 */
#include "machine/EBYI/CMsgEBYSetUartDeviceBaudrate.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYSetUartDeviceBaudrate, 8)

void CMsgEBYSetUartDeviceBaudrate::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "UartDeviceName", m_uartDeviceName);
    SERI::addSimple(context, "Baudrate", m_baudrate);
}

} // namespace EBYI
