/*
 * Defines the close request and serialises the box id, the only data it carries.
 */
#include "ui/UICI/CMsgUICMessageBoxClose.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UICI {

MSGI_DEFINE_MESSAGE(CMsgUICMessageBoxClose, 4)

void CMsgUICMessageBoxClose::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "BoxId", m_boxId);
}

} // namespace UICI
