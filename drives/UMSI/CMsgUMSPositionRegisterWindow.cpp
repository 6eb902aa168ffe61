/*
 * Serializes the window name and Add but leaves out the receiver list, a pointer valid only inside
 * this process.
 */
#include "drives/UMSI/CMsgUMSPositionRegisterWindow.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSPositionRegisterWindow, 120)

void CMsgUMSPositionRegisterWindow::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", m_windowName);
    SERI::addSimple(context, "Add", m_add);
}

} // namespace UMSI
