/*
 * Gives the five attributes of a move order their serialized names and sends such orders. The two
 * shorter send overloads fill in the missing values and end in the five-argument one, which
 * creates the message.
 */
#include "drives/UMSI/CMsgUMSMoveToWindow.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSMoveToWindow, 8)

void CMsgUMSMoveToWindow::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", m_windowName);
    SERI::addSimple(context, "SoftStop", m_softStop);
    SERI::addSimple(context, "Direction", m_direction);
    SERI::addSimple(context, "Rotations", m_rotations);
    SERI::addSimple(context, "Speed", m_speed);
}

CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::CMsgUMSMoveToWindowSender()
    : MSGI::IMsgSender(&CMsgUMSMoveToWindow::getClassChannel())
{
}

std::uint32_t CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::send(const std::string& windowName, bool softStop,
                                                                   std::int32_t direction, std::uint32_t rotations,
                                                                   std::uint32_t speed)
{
    // The base send's return value is the serial number that the drive repeats as Id in
    // CMsgUMSResult, so the caller needs it to match answers to this order.
    return MSGI::IMsgSender::send(new CMsgUMSMoveToWindow(windowName, softStop, direction, rotations, speed));
}

std::uint32_t CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::send(const std::string& windowName, bool softStop,
                                                                   std::uint32_t speed)
{
    return send(windowName, softStop, eUMSDirection_Any, 0, speed);
}

std::uint32_t CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::send(const std::string& windowName, std::uint32_t speed)
{
    // The true is softStop: a call with "STOP" and 200 goes on as "STOP", true, 1, 0, 200.
    return send(windowName, true, eUMSDirection_Forth, 0, speed);
}

} // namespace UMSI
